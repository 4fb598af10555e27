# Rusty sheet metal: grey steel under blotches of orange-brown rust, pitted where the rust is
# thick, with faint vertical run marks.
TILE = 1.0  # m
METAL = True


def build(g):
    blotch, _ = g.noise(5, 5, detail=6, roughness=0.65, distortion=0.4, seed=1)
    fine, _ = g.noise(40, 40, detail=3, seed=2)
    runs, _ = g.noise(12, 2, detail=3, seed=3)
    rust = g.smooth(0.42, 0.62, g.add(g.mul(blotch, 0.9), g.mul(runs, 0.2)))
    steel = g.ramp(fine, [(0.0, (0.16, 0.16, 0.17)), (1.0, (0.3, 0.3, 0.31))])
    rusty = g.ramp(g.add(g.mul(fine, 0.6), g.mul(blotch, 0.4)),
                   [(0.0, (0.09, 0.03, 0.012)), (0.5, (0.25, 0.08, 0.02)), (1.0, (0.42, 0.17, 0.05))])
    colour = g.mix(rust, steel, rusty)
    pits, _ = g.voronoi(60, 60, seed=4)
    pit = g.mul(g.sub(1.0, g.smooth(0.0, 0.25, pits)), rust)
    height = g.sub(g.mul(rust, 0.4), g.mul(pit, 0.5))
    height = g.add(height, g.mul(fine, 0.1))
    rough = g.lerp(rust, g.add(0.35, g.mul(fine, 0.15)), 0.9)
    metal = g.sub(1.0, g.smooth(0.2, 0.6, rust))
    return {'color': colour, 'rough': rough, 'metal': metal, 'height': height, 'bump': 0.5,
            'distance': 0.02}
