# Wet mud by the river: dark brown, glossy puddles in the hollows, ridges of drier earth.
TILE = 2.0  # m


def build(g):
    broad, _ = g.noise(4, 4, detail=7, roughness=0.6, distortion=0.3, seed=1)
    fine, _ = g.noise(60, 60, detail=3, seed=2)
    wet = g.sub(1.0, g.smooth(0.4, 0.5, broad))
    earth = g.ramp(g.add(g.mul(broad, 0.7), g.mul(fine, 0.3)),
                   [(0.0, (0.03, 0.022, 0.014)), (0.6, (0.07, 0.05, 0.03)), (1.0, (0.13, 0.1, 0.065))])
    colour = g.mix(g.mul(wet, 0.6), earth, (0.015, 0.012, 0.008))
    height = g.add(g.mul(g.maximum(broad, 0.45), 0.8), g.mul(g.mul(fine, g.sub(1.0, wet)), 0.2))
    rough = g.lerp(wet, g.add(0.75, g.mul(fine, 0.1)), 0.1)
    return {'color': colour, 'rough': rough, 'height': height, 'bump': 0.6, 'distance': 0.02}
