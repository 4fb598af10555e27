# Painted wood: an off-white coat over planed boards, worn through to the wood at random spots
# and cracked along the grain. Tinted per model (drawer fronts, doors, frames).
TILE = 1.0  # m


def build(g):
    grain, _ = g.noise(2, 30, detail=5, roughness=0.6, seed=1)
    chip, _ = g.noise(8, 8, detail=6, roughness=0.6, seed=2)
    dirt, _ = g.noise(3, 3, detail=3, seed=3)
    through = g.smooth(0.62, 0.66, chip)
    crack = g.smooth(0.72, 0.8, grain)
    wood = g.ramp(grain, [(0.0, (0.12, 0.07, 0.035)), (1.0, (0.3, 0.19, 0.1))])
    paint = g.ramp(dirt, [(0.0, (0.45, 0.43, 0.38)), (1.0, (0.62, 0.6, 0.54))])
    colour = g.mix(g.maximum(through, g.mul(crack, 0.6)), paint, wood)
    height = g.sub(g.sub(0.5, g.mul(through, 0.4)), g.mul(crack, 0.3))
    height = g.add(height, g.mul(grain, 0.05))
    rough = g.add(0.55, g.mul(through, 0.3))
    return {'color': colour, 'rough': rough, 'height': height, 'bump': 0.4, 'distance': 0.01}
