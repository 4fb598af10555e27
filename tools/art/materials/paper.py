# Old paper and card: yellowed, foxed with brown spots, soft creases. For the map and the
# labels.
TILE = 0.5  # m


def build(g):
    fibre, _ = g.noise(120, 120, detail=3, seed=1)
    age, _ = g.noise(3, 3, detail=5, seed=2)
    fox, _ = g.voronoi(20, 20, seed=3)
    spot = g.mul(g.sub(1.0, g.smooth(0.0, 0.12, fox)), g.smooth(0.5, 0.6, age))
    fold = g.sub(1.0, g.smooth(0.0, 0.004, g.grid(2, 2)['edge']))
    colour = g.ramp(g.add(g.mul(age, 0.7), g.mul(fibre, 0.3)),
                    [(0.0, (0.5, 0.43, 0.28)), (1.0, (0.66, 0.6, 0.45))])
    colour = g.mix(g.mul(spot, 0.6), colour, (0.3, 0.18, 0.08))
    colour = g.mix(g.mul(fold, 0.3), colour, (0.25, 0.2, 0.14))
    height = g.sub(g.mul(fibre, 0.2), g.mul(fold, 0.3))
    rough = 0.85
    return {'color': colour, 'rough': rough, 'height': height, 'bump': 0.3, 'distance': 0.002}
