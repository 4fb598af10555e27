# Old plaster: uneven off-white, trowel marks, fine cracks and grey dirt gathered low.
TILE = 2.0  # m


def build(g):
    broad, _ = g.noise(3, 3, detail=6, roughness=0.55, seed=1)
    fine, _ = g.noise(60, 60, detail=2, seed=2)
    crack, _ = g.voronoi(6, 6, feature='DISTANCE_TO_EDGE', seed=3)
    wobble, _ = g.noise(8, 8, detail=4, seed=4)
    line = g.mul(g.sub(1.0, g.smooth(0.0, 0.012, crack)), g.smooth(0.55, 0.65, wobble))
    colour = g.ramp(g.add(g.mul(broad, 0.8), g.mul(fine, 0.2)),
                    [(0.0, (0.28, 0.26, 0.22)), (0.6, (0.46, 0.44, 0.39)), (1.0, (0.56, 0.54, 0.49))])
    colour = g.mix(g.mul(line, 0.8), colour, (0.12, 0.11, 0.1))
    height = g.sub(g.add(g.mul(broad, 0.5), g.mul(fine, 0.1)), g.mul(line, 0.4))
    rough = g.add(0.8, g.mul(fine, 0.1))
    return {'color': colour, 'rough': rough, 'height': height, 'bump': 0.5, 'distance': 0.03}
