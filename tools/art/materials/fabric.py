# Woven upholstery and bedding: a coarse plain weave with slubs, faded and stained. Tinted per
# model (a red armchair, grey sheets, a dark sofa).
TILE = 0.5  # m


def build(g):
    import math
    k = 160 * 2 * math.pi  # threads per tile
    wu = g.math('SINE', g.mul(g.u, k))
    wv = g.math('SINE', g.mul(g.v, k))
    over = g.math('GREATER_THAN', g.mul(g.math('SINE', g.mul(g.u, k / 2)),
                                        g.math('SINE', g.mul(g.v, k / 2))), 0.0)
    weave = g.lerp(over, g.add(0.5, g.mul(wu, 0.5)), g.add(0.5, g.mul(wv, 0.5)))
    slub, _ = g.noise(40, 3, detail=3, seed=1)
    stain, _ = g.noise(3, 3, detail=6, roughness=0.6, seed=2)
    fade, _ = g.noise(2, 2, detail=3, seed=3)
    base = g.ramp(g.add(g.mul(weave, 0.5), g.mul(slub, 0.5)),
                  [(0.0, (0.32, 0.31, 0.29)), (1.0, (0.62, 0.6, 0.56))])
    base = g.mix(g.mul(g.smooth(0.4, 0.7, fade), 0.3), base, (0.75, 0.73, 0.68))
    colour = g.mix(g.mul(g.smooth(0.6, 0.72, stain), 0.6), base, (0.25, 0.2, 0.12))
    height = g.add(g.mul(weave, 0.6), g.mul(slub, 0.3))
    rough = g.add(0.85, g.mul(weave, 0.1))
    return {'color': colour, 'rough': rough, 'height': height, 'bump': 0.4, 'distance': 0.004}
