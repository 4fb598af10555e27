# Packed dirt: brown earth with small stones, footprint-flat patches and dry cracks.
TILE = 2.0  # m


def build(g):
    broad, _ = g.noise(4, 4, detail=6, roughness=0.6, seed=1)
    fine, _ = g.noise(80, 80, detail=3, seed=2)
    stones, _ = g.voronoi(50, 50, seed=3)
    stone = g.mul(g.sub(1.0, g.smooth(0.05, 0.2, stones)), g.smooth(0.5, 0.6, fine))
    crack, _ = g.voronoi(5, 5, feature='DISTANCE_TO_EDGE', seed=4)
    cracked = g.mul(g.sub(1.0, g.smooth(0.0, 0.01, crack)), g.smooth(0.5, 0.6, broad))
    earth = g.ramp(g.add(g.mul(broad, 0.6), g.mul(fine, 0.4)),
                   [(0.0, (0.05, 0.035, 0.02)), (0.5, (0.11, 0.08, 0.05)), (1.0, (0.18, 0.14, 0.09))])
    colour = g.mix(stone, earth, (0.2, 0.19, 0.17))
    colour = g.mix(cracked, colour, (0.025, 0.018, 0.01))
    height = g.sub(g.add(g.mul(broad, 0.4), g.add(g.mul(fine, 0.2), g.mul(stone, 0.4))), g.mul(cracked, 0.3))
    rough = g.sub(0.92, g.mul(stone, 0.2))
    return {'color': colour, 'rough': rough, 'height': height, 'bump': 0.7, 'distance': 0.02}
