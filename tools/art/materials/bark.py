# Tree bark: deep vertical furrows between flat ridges, grey-brown with lichen.
TILE = 1.0  # m


def build(g):
    ridge, _ = g.voronoi(10, 3, feature='DISTANCE_TO_EDGE', seed=1)
    warp, _ = g.noise(6, 2, detail=4, seed=2)
    furrow = g.sub(1.0, g.smooth(0.0, 0.18, g.add(ridge, g.mul(warp, 0.05))))
    fine, _ = g.noise(30, 10, detail=5, seed=3)
    lichen, _ = g.noise(5, 5, detail=6, roughness=0.6, seed=4)
    bark = g.ramp(g.add(g.mul(fine, 0.6), g.mul(g.sub(1.0, furrow), 0.4)),
                  [(0.0, (0.05, 0.04, 0.03)), (0.6, (0.14, 0.11, 0.08)), (1.0, (0.22, 0.19, 0.15))])
    bark = g.mix(g.mul(g.smooth(0.6, 0.7, lichen), g.sub(1.0, furrow)), bark, (0.22, 0.26, 0.16))
    colour = g.mix(g.mul(furrow, 0.8), bark, (0.02, 0.015, 0.01))
    height = g.add(g.mul(g.sub(1.0, furrow), 0.8), g.mul(fine, 0.2))
    rough = g.add(0.8, g.mul(furrow, 0.15))
    return {'color': colour, 'rough': rough, 'height': height, 'bump': 1.0, 'distance': 0.03}
