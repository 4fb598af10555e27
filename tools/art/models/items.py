# The items of the hand's catalogue and the other pickups, as they lie in the world. Each is
# built lying on the floor (origin at its resting point, long axis along x) and fitted into the
# tap collider the chapter-1 scene gives its world object, keeping its proportions.
from models._kit import Asset, CH1, box_collider
from mesh import box, cylinder, profile
from surface import material


def steel():
    return material('rusty_metal')


def crowbar():
    m = material('rusty_metal', tint=(0.9, 0.35, 0.3), variant='red')
    bar = cylinder(0.015, 0.8, (0, 0.015, 0), axis='x', material=m, segments=8)
    claw = cylinder(0.015, 0.12, (-0.43, 0.05, 0), axis='y', material=m, segments=8,
                    rot=(0, 0, 35), radius2=0.006)
    hook = cylinder(0.015, 0.1, (0.43, 0.03, 0), axis='y', material=m, segments=8,
                    rot=(0, 0, -70), radius2=0.008)
    return [bar, claw, hook]


ASSETS = {
    'crowbar': Asset(crowbar, ('rusty_metal',), box_collider(CH1, 'gm_crowbar'),
                     scenes=('gm_crowbar', 'FPS_crowbar')),
}
