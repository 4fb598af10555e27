# Old red brick in stretcher bond: 4 courses of 2 bricks per 0.5 m tile (bricks about 25 x
# 6.5 cm with 1 cm of crumbling mortar), each brick its own shade, chipped at the corners.
TILE = 0.5  # m


def build(g):
    b = g.grid(2, 7, stagger=0.5, seed=1)
    chip, _ = g.noise(20, 20, detail=5, seed=2)
    mortar_w = g.add(0.005, g.mul(chip, 0.006))
    mortar = g.sub(1.0, g.smooth(mortar_w, g.add(mortar_w, 0.003), b['edge']))
    grain, _ = g.noise(40, 40, detail=4, seed=3)
    shade = g.add(g.mul(b['rnd'], 0.6), g.mul(grain, 0.4))
    brick = g.ramp(shade, [(0.0, (0.16, 0.045, 0.025)), (0.5, (0.3, 0.09, 0.045)),
                           (1.0, (0.38, 0.17, 0.09))])
    soot, _ = g.noise(3, 3, detail=4, seed=4)
    brick = g.mix(g.mul(g.smooth(0.5, 0.7, soot), 0.6), brick, (0.06, 0.04, 0.03))
    colour = g.mix(mortar, brick, g.ramp(grain, [(0.0, (0.22, 0.21, 0.19)), (1.0, (0.36, 0.34, 0.3))]))
    height = g.sub(g.add(0.6, g.mul(grain, 0.15)), g.mul(mortar, 0.6))
    rough = g.add(0.78, g.mul(mortar, 0.12))
    return {'color': colour, 'rough': rough, 'height': height, 'bump': 0.8, 'distance': 0.01}
