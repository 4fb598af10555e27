# Rough grass seen from above: dense blades in several greens, dry patches, dark soil
# showing between the tufts.
TILE = 1.0  # m


def build(g):
    blades, _ = g.voronoi(140, 140, seed=1)
    tuft, _ = g.noise(12, 12, detail=5, seed=2)
    dry, _ = g.noise(3, 3, detail=5, seed=3)
    streak, _ = g.noise(200, 60, detail=2, seed=4)
    blade = g.sub(1.0, g.smooth(0.0, 0.5, blades))
    green = g.ramp(g.add(g.mul(streak, 0.5), g.mul(tuft, 0.5)),
                   [(0.0, (0.02, 0.035, 0.01)), (0.5, (0.05, 0.09, 0.02)), (1.0, (0.1, 0.15, 0.04))])
    green = g.mix(g.mul(g.smooth(0.5, 0.7, dry), 0.7), green, (0.2, 0.17, 0.07))
    soil = g.smooth(0.25, 0.4, g.mul(tuft, g.add(0.5, blade)))
    colour = g.mix(g.sub(1.0, soil), green, (0.035, 0.025, 0.015))
    height = g.add(g.mul(blade, 0.5), g.mul(tuft, 0.5))
    rough = g.add(0.8, g.mul(dry, 0.1))
    return {'color': colour, 'rough': rough, 'height': height, 'bump': 0.6, 'distance': 0.02}
