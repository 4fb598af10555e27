# Clay roof tiles: overlapping rows of rounded-end tiles, weathered from orange to brown and
# moss-dark in the joints.
TILE = 1.0  # m: 5 tiles across, 6 rows


def build(g):
    t = g.grid(5, 6, stagger=0.5, seed=1)
    du = g.sub(t['lu'], 0.5)
    arc = g.sub(t['lv'], g.mul(g.mul(du, du), 1.6))    # rounded lower ends
    lip = g.smooth(0.0, 0.15, arc)
    side = g.smooth(0.0, 0.06, g.sub(0.5, g.math('ABSOLUTE', du)))
    shade = g.mul(g.sub(1.0, g.mul(t['lv'], 0.5)), side)
    grain, _ = g.noise(30, 30, detail=4, seed=2)
    moss, _ = g.noise(4, 4, detail=6, seed=3)
    clay = g.ramp(g.add(g.mul(t['rnd'], 0.5), g.mul(grain, 0.5)),
                  [(0.0, (0.14, 0.05, 0.03)), (0.5, (0.28, 0.1, 0.05)), (1.0, (0.4, 0.18, 0.09))])
    clay = g.mix(g.mul(g.smooth(0.5, 0.7, moss), g.sub(1.0, lip)), clay, (0.06, 0.08, 0.03))
    colour = g.mix(g.mul(g.sub(1.0, lip), 0.6), clay, (0.05, 0.03, 0.02))
    colour = g.mix(g.sub(1.0, shade), colour, (0.03, 0.025, 0.02))
    height = g.add(g.mul(lip, g.mul(t['lv'], 0.6)), g.mul(side, 0.3))
    rough = g.add(0.7, g.mul(grain, 0.15))
    return {'color': colour, 'rough': rough, 'height': height, 'bump': 0.8, 'distance': 0.02}
