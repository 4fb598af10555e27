# Square ceramic tiles, 15 cm, off-white with grey grout gone dark; some tiles yellowed,
# a few cracked. Bathroom walls, kitchen splashbacks and floors.
TILE = 0.6  # m


def build(g):
    t = g.grid(4, 4, seed=1)
    grout = g.sub(1.0, g.smooth(0.0025, 0.004, t['edge']))
    bevel = g.smooth(0.0, 0.012, t['edge'])
    glaze, _ = g.noise(12, 12, detail=3, seed=2)
    dirt, _ = g.noise(3, 3, detail=5, seed=3)
    crack, _ = g.voronoi(8, 8, feature='DISTANCE_TO_EDGE', seed=4)
    cracked = g.mul(g.sub(1.0, g.smooth(0.0, 0.01, crack)), g.smooth(0.85, 0.9, t['rnd']))
    tile = g.ramp(g.add(g.mul(t['rnd'], 0.5), g.mul(glaze, 0.5)),
                  [(0.0, (0.5, 0.5, 0.46)), (0.7, (0.62, 0.61, 0.56)), (1.0, (0.6, 0.55, 0.4))])
    tile = g.mix(g.mul(g.smooth(0.55, 0.75, dirt), 0.5), tile, (0.35, 0.32, 0.24))
    tile = g.mix(cracked, tile, (0.15, 0.14, 0.12))
    colour = g.mix(grout, tile, (0.12, 0.11, 0.1))
    height = g.sub(g.mul(bevel, 0.8), g.mul(cracked, 0.2))
    rough = g.add(g.mul(grout, 0.7), g.add(0.15, g.mul(dirt, 0.2)))
    return {'color': colour, 'rough': rough, 'height': height, 'bump': 0.7, 'distance': 0.005}
