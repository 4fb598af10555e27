# Varnished hardwood for furniture and tool handles: fine straight grain with a soft sheen,
# darker rings, a little wear. Tinted per model (dark oak, pale beech).
TILE = 1.0  # m


def build(g):
    grain, _ = g.noise(3, 60, detail=6, roughness=0.6, distortion=0.5, seed=1)
    rings, _ = g.noise(2, 14, detail=2, seed=2)
    wear, _ = g.noise(5, 5, detail=4, seed=3)
    ring = g.smooth(0.45, 0.6, rings)
    colour = g.ramp(g.add(g.mul(grain, 0.6), g.mul(ring, 0.4)),
                    [(0.0, (0.1, 0.05, 0.025)), (0.5, (0.2, 0.11, 0.055)), (1.0, (0.32, 0.19, 0.1))])
    colour = g.mix(g.mul(g.smooth(0.6, 0.75, wear), 0.3), colour, (0.35, 0.25, 0.15))
    height = g.add(g.mul(grain, 0.3), g.mul(ring, 0.2))
    rough = g.add(0.35, g.add(g.mul(grain, 0.1), g.mul(g.smooth(0.6, 0.75, wear), 0.3)))
    return {'color': colour, 'rough': rough, 'height': height, 'bump': 0.3, 'distance': 0.008}
