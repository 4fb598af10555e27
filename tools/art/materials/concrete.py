# Poured concrete: grey with coarse aggregate, pores, form-board seams every 50 cm and damp
# patches.
TILE = 2.0  # m


def build(g):
    broad, _ = g.noise(4, 4, detail=6, roughness=0.6, seed=1)
    fine, _ = g.noise(120, 120, detail=2, seed=2)
    pores, _ = g.voronoi(90, 90, seed=3)
    pore = g.sub(1.0, g.smooth(0.0, 0.2, pores))
    seam = g.sub(1.0, g.smooth(0.0, 0.003, g.grid(1, 4)['edge_v']))
    damp, _ = g.noise(2, 3, detail=5, seed=4)
    wet = g.smooth(0.5, 0.7, damp)
    colour = g.ramp(g.add(g.mul(broad, 0.7), g.mul(fine, 0.3)),
                    [(0.0, (0.14, 0.14, 0.13)), (0.5, (0.25, 0.25, 0.24)), (1.0, (0.34, 0.34, 0.32))])
    colour = g.mix(g.mul(wet, 0.5), colour, (0.09, 0.09, 0.085))
    colour = g.mix(g.maximum(g.mul(pore, 0.7), g.mul(seam, 0.5)), colour, (0.06, 0.06, 0.06))
    height = g.sub(g.sub(g.add(0.5, g.mul(fine, 0.2)), g.mul(pore, 0.3)), g.mul(seam, 0.3))
    rough = g.sub(0.9, g.mul(wet, 0.25))
    return {'color': colour, 'rough': rough, 'height': height, 'bump': 0.6, 'distance': 0.02}
