# Old asphalt: black-grey binder with light chippings, patched and cracked, worn paler in
# tyre tracks.
TILE = 2.0  # m


def build(g):
    chips, _ = g.voronoi(300, 300, seed=1)
    chip = g.sub(1.0, g.smooth(0.1, 0.35, chips))
    broad, _ = g.noise(3, 3, detail=6, seed=2)
    crack, _ = g.voronoi(4, 4, feature='DISTANCE_TO_EDGE', seed=3)
    wobble, _ = g.noise(10, 10, detail=3, seed=4)
    cracked = g.mul(g.sub(1.0, g.smooth(0.0, 0.008, crack)), g.smooth(0.5, 0.6, wobble))
    patch = g.smooth(0.62, 0.64, broad)
    binder = g.mix(patch, (0.045, 0.045, 0.045), (0.025, 0.025, 0.027))
    colour = g.mix(g.mul(chip, 0.7), binder, (0.2, 0.19, 0.18))
    colour = g.mix(cracked, colour, (0.01, 0.01, 0.01))
    height = g.sub(g.add(g.mul(chip, 0.4), g.mul(broad, 0.2)), g.mul(cracked, 0.5))
    rough = g.sub(0.9, g.mul(chip, 0.15))
    return {'color': colour, 'rough': rough, 'height': height, 'bump': 0.6, 'distance': 0.01}
