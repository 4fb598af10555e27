# Moulded plastic and rubber: a fine stipple, scuffs; tinted per model (tool handles, the
# tablet, the jerrycan, tyres).
TILE = 0.25  # m


def build(g):
    stipple, _ = g.noise(150, 150, detail=2, seed=1)
    scuff, _ = g.noise(6, 6, detail=6, roughness=0.6, seed=2)
    scratch, _ = g.voronoi(10, 10, feature='DISTANCE_TO_EDGE', seed=3)
    line = g.mul(g.sub(1.0, g.smooth(0.0, 0.006, scratch)), g.smooth(0.5, 0.6, scuff))
    worn = g.smooth(0.55, 0.75, scuff)
    colour = g.ramp(g.add(g.mul(stipple, 0.3), g.mul(worn, 0.7)),
                    [(0.0, (0.7, 0.7, 0.7)), (1.0, (0.5, 0.5, 0.5))])
    colour = g.mix(g.mul(line, 0.5), colour, (0.9, 0.9, 0.9))
    height = g.sub(g.mul(stipple, 0.3), g.mul(line, 0.3))
    rough = g.add(0.45, g.add(g.mul(worn, 0.3), g.mul(stipple, 0.1)))
    return {'color': colour, 'rough': rough, 'height': height, 'bump': 0.3, 'distance': 0.003}
