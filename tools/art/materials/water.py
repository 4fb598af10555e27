# River water at night: dark green-brown, small wind ripples (the normal map moves the
# highlights), smooth. Drawn blended.
TILE = 4.0  # m


def build(g):
    ripple, _ = g.noise(12, 24, detail=4, roughness=0.5, seed=1)
    swell, _ = g.noise(3, 4, detail=2, seed=2)
    foam, _ = g.noise(20, 20, detail=5, seed=3)
    colour = g.ramp(swell, [(0.0, (0.01, 0.02, 0.018)), (1.0, (0.03, 0.05, 0.04))])
    colour = g.mix(g.mul(g.smooth(0.68, 0.75, foam), 0.3), colour, (0.2, 0.22, 0.2))
    height = g.add(g.mul(ripple, 0.7), g.mul(swell, 0.3))
    rough = g.add(0.04, g.mul(ripple, 0.06))
    return {'color': colour, 'rough': rough, 'height': height, 'bump': 0.5, 'distance': 0.02}
