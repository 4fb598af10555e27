# Old floorboards: long planks of dark stained pine in staggered runs, grain and knots, worn
# paler along the middle, dirt in the gaps.
TILE = 2.0  # m


def build(g):
    b = g.grid(2, 8, jitter=1.0, seed=1)            # 1 m planks, 25 cm wide
    grain, _ = g.noise(3, 48, detail=6, roughness=0.6, seed=b['rnd'])
    streak, _ = g.noise(1, 24, detail=2, seed=3)
    knots, _ = g.voronoi(4, 16, seed=2)
    knot = g.sub(1.0, g.smooth(0.0, 0.06, knots))
    tone = g.add(g.mul(b['rnd'], 0.45), g.mul(grain, 0.9))
    tone = g.add(tone, g.mul(streak, 0.3))
    wood = g.ramp(g.clamp01(g.mul(tone, 0.75)), [(0.0, (0.03, 0.015, 0.008)), (0.5, (0.09, 0.05, 0.025)),
                                                   (1.0, (0.18, 0.1, 0.05))])
    wood = g.mix(g.mul(knot, 0.8), wood, (0.03, 0.015, 0.008))
    wear, _ = g.noise(6, 6, detail=3, seed=4)
    worn = g.mul(g.smooth(0.55, 0.75, wear), g.smooth(0.01, 0.05, b['edge']))
    wood = g.mix(g.mul(worn, 0.35), wood, (0.3, 0.22, 0.14))
    gap = g.sub(1.0, g.smooth(0.0015, 0.004, b['edge']))
    colour = g.mix(gap, wood, (0.015, 0.01, 0.006))
    height = g.sub(g.add(g.mul(grain, 0.15), g.mul(b['rnd'], 0.1)), g.add(gap, g.mul(knot, 0.1)))
    rough = g.add(0.7, g.sub(g.mul(grain, 0.15), g.mul(worn, 0.25)))
    return {'color': colour, 'rough': rough, 'height': height, 'bump': 0.6, 'distance': 0.02}
