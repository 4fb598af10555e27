# Gravel: packed stones of mixed size and grey-brown shades with dark gaps.
TILE = 1.0  # m


def build(g):
    d, c = g.voronoi(45, 45, seed=1)
    d2, _ = g.voronoi(110, 110, seed=2)
    edge, _ = g.voronoi(45, 45, feature='DISTANCE_TO_EDGE', seed=1)
    stone = g.smooth(0.0, 0.12, edge)
    small = g.smooth(0.0, 0.3, g.sub(0.6, d2))
    shade = g.grey(c)
    speck, _ = g.noise(200, 200, detail=2, seed=3)
    rock = g.ramp(g.add(g.mul(shade, 0.7), g.mul(speck, 0.3)),
                  [(0.0, (0.08, 0.075, 0.07)), (0.5, (0.2, 0.19, 0.17)), (1.0, (0.33, 0.3, 0.26))])
    colour = g.mix(g.sub(1.0, g.maximum(stone, g.mul(small, 0.6))), rock, (0.025, 0.022, 0.02))
    height = g.add(g.mul(g.math('SQRT', stone), 0.7), g.mul(small, 0.2))
    rough = g.sub(0.85, g.mul(stone, 0.1))
    return {'color': colour, 'rough': rough, 'height': height, 'bump': 0.9, 'distance': 0.02}
