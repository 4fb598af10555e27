# Worn wallpaper: faded olive stripes with a small repeated flower on them, yellowed in
# patches, stained with damp and torn away to the plaster in places.
import math

TILE = 1.0  # m: ten stripes a metre


def build(g):
    stripe = g.math('COSINE', g.mul(g.u, 10 * 2 * math.pi))  # flowers sit on stripe centres
    band = g.smooth(0.3, 0.5, stripe)
    cell = g.grid(10, 10, stagger=0.5)
    du, dv = g.sub(cell['lu'], 0.5), g.sub(cell['lv'], 0.5)
    r = g.math('SQRT', g.add(g.mul(du, du), g.mul(dv, dv)))
    petals = g.math('COSINE', g.mul(g.math('ARCTAN2', dv, du), 5.0))
    flower = g.sub(1.0, g.smooth(0.19, 0.23, g.sub(r, g.mul(petals, 0.08))))
    base = g.mix(band, (0.18, 0.19, 0.1), (0.3, 0.27, 0.16))
    base = g.mix(g.mul(flower, 0.9), base, (0.3, 0.07, 0.05))
    fade, _ = g.noise(3, 3, detail=5, seed=1)
    base = g.mix(g.mul(g.smooth(0.5, 0.75, fade), 0.6), base, (0.4, 0.34, 0.2))
    damp, _ = g.noise(4, 2, detail=6, roughness=0.6, seed=2)
    stain = g.smooth(0.55, 0.75, damp)  # patches of damp; a function of v alone would not tile
    base = g.mix(g.mul(stain, 0.6), base, (0.12, 0.1, 0.05))
    tear, _ = g.noise(2, 2, detail=8, roughness=0.7, seed=3)
    torn = g.smooth(0.6, 0.62, tear)
    edge = g.sub(g.smooth(0.56, 0.6, tear), torn)
    plaster = (0.45, 0.42, 0.36)
    colour = g.mix(torn, g.mix(g.mul(edge, 0.7), base, (0.55, 0.5, 0.38)), plaster)
    height = g.sub(g.add(0.5, g.mul(edge, 0.3)), g.mul(torn, 0.4))
    height = g.add(height, g.mul(flower, 0.05))
    rough = g.add(0.75, g.mul(torn, 0.15))
    return {'color': colour, 'rough': rough, 'height': height, 'bump': 0.5, 'distance': 0.01}
