# Raw meat: deep red muscle with marbled fat, glistening.
TILE = 0.3  # m


def build(g):
    marble, _ = g.noise(4, 4, detail=7, roughness=0.65, distortion=1.5, seed=1)
    fibre, _ = g.noise(6, 80, detail=3, seed=2)
    fat = g.smooth(0.58, 0.64, marble)
    flesh = g.ramp(g.add(g.mul(fibre, 0.5), g.mul(marble, 0.5)),
                   [(0.0, (0.12, 0.01, 0.01)), (0.6, (0.3, 0.03, 0.025)), (1.0, (0.45, 0.08, 0.06))])
    colour = g.mix(fat, flesh, (0.6, 0.5, 0.38))
    height = g.add(g.mul(fibre, 0.4), g.mul(fat, 0.3))
    rough = g.sub(0.35, g.mul(fat, 0.1))
    return {'color': colour, 'rough': rough, 'height': height, 'bump': 0.4, 'distance': 0.004}
