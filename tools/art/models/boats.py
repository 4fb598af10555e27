# The canoe at the dock, filling the collider chapter 2 gives it.
from models._kit import Asset, CH2, box_collider
from mesh import box, hull
from surface import material


def canoe():
    skin = material('painted_wood', tint=(0.45, 0.7, 0.55), variant='canoe')
    wood = material('wood')
    rope = material('fabric', tint=(0.8, 0.65, 0.45), variant='rope')
    parts = [hull(4.2, 0.9, 0.38, (0, 0.3, 0), material=skin)]
    parts += [box((0.8 - 0.3 * abs(z) / 1.2, 0.03, 0.22), (0, 0.2, z), material=wood, bevel=0.008)
              for z in (-1.2, 0.3)]
    parts.append(box((0.05, 0.05, 0.7), (-0.2, 0.32, -1.75), material=rope, bevel=0.02, rot=(0, 20, 0)))
    return parts


ASSETS = {
    'canoe': Asset(canoe, box_collider(CH2, 'canoe'), fit='exact', scenes=('canoe',)),
}
