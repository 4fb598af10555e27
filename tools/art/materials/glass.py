# Old window glass: nearly clear, grimy towards the edges of a pane, with streaks of dried
# rain and a few scratches. Drawn blended (alpha in the model's material).
TILE = 1.0  # m


def build(g):
    grime, _ = g.noise(3, 3, detail=6, roughness=0.6, seed=1)
    streak, _ = g.noise(30, 2, detail=4, seed=2)
    scratch, _ = g.voronoi(14, 14, feature='DISTANCE_TO_EDGE', seed=3)
    dirty = g.clamp01(g.add(g.mul(g.smooth(0.45, 0.75, grime), 0.7), g.mul(g.smooth(0.55, 0.7, streak), 0.3)))
    line = g.mul(g.sub(1.0, g.smooth(0.0, 0.004, scratch)), 0.5)
    colour = g.mix(g.maximum(dirty, line), (0.5, 0.56, 0.56), (0.28, 0.25, 0.2))
    height = g.add(g.mul(streak, 0.1), g.mul(line, 0.1))
    rough = g.add(0.05, g.mul(dirty, 0.6))
    return {'color': colour, 'rough': rough, 'height': height, 'bump': 0.2, 'distance': 0.002}
