# Doors, the grate and the safe's door: built to the numbers the scenes draw them with (hinge at
# the origin as the scene pivots them), so their knobs and dials stand proud of the collider
# where the scene has them; the collider is still an input, so resizing it stales the model.
from models._kit import Asset, CH1, CH2, box_collider
from mesh import box, cylinder
from surface import material


def house_door():
    """A four-panel door 1.36 x 2.28 m hinged on its left edge at x 0, knobs at x 1.24."""
    paint = material('painted_wood', tint=(0.75, 0.68, 0.58), variant='door')
    brass = material('rusty_metal', tint=(0.9, 0.8, 0.55), variant='brass')
    w, h, t = 1.36, 2.28, 0.06
    parts = [box((w, h, t), (w / 2, h / 2 + 0.01, 0), material=paint, bevel=0.008)]
    for side in (-1, 1):
        z = side * (t / 2 + 0.005)
        for (y, ph) in ((1.656, 0.69), (0.69, 0.805)):
            for x in (0.68 - 0.245, 0.68 + 0.245):
                parts.append(box((0.43, ph, 0.012), (x, y, z), material=paint, bevel=0.006))
        parts.append(sphere_knob(1.24, 1.0, side * 0.06, brass))
        parts.append(box((0.05, 0.14, 0.008), (1.24, 0.97, side * 0.034), material=brass, bevel=0.003))
    return parts


def sphere_knob(x, y, z, m):
    return cylinder(0.03, 0.05, (x, y, z), axis='z', material=m, segments=14, bevel=0.012)


def grate():
    iron = material('rusty_metal')
    parts = [box((1.2, 0.06, 0.06), (0, y, 0), material=iron, bevel=0.006) for y in (1.55, -0.59)]
    parts += [box((0.06, 2.2, 0.06), (x, 0.48, 0), material=iron, bevel=0.006) for x in (-0.58, 0.58)]
    parts += [box((1.12, 0.04, 0.04), (0, 0.48, 0), material=iron, bevel=0.004)]
    parts += [cylinder(0.015, 2.15, (x, 0.48, 0), material=iron, segments=8)
              for x in (-0.42, -0.28, -0.14, 0.0, 0.14, 0.28, 0.42)]
    return parts


def safe_door():
    steel = material('rusty_metal', tint=(0.55, 0.6, 0.58), variant='safe')
    chrome = material('rusty_metal', tint=(1.2, 1.2, 1.2), variant='chrome')
    parts = [box((0.88, 0.8, 0.06), (0, 0, 0), material=steel, bevel=0.01),
             box((0.76, 0.68, 0.01), (0, 0, -0.033), material=steel, bevel=0.004),
             cylinder(0.07, 0.03, (0.15, 0.08, -0.045), axis='z', material=chrome, segments=24, bevel=0.005),
             cylinder(0.02, 0.05, (0.15, 0.08, -0.06), axis='z', material=steel, segments=10),
             box((0.05, 0.25, 0.05), (-0.2, -0.05, -0.05), material=chrome, bevel=0.015)]
    parts += [cylinder(0.03, 0.12, (0.44, y, 0), material=chrome, segments=10) for y in (-0.25, 0.25)]
    return parts


def plank_gate(height, width, thickness, boards, name):
    """A gate of upright boards along the scene's z with a Z brace, hinged at z 0 running to
    -width (the yard gate) or +width (the shed door)."""
    def build():
        wood = material('wood', tint=(0.75, 0.68, 0.6), variant=name)
        iron = material('rusty_metal')
        sign = -1 if name == 'yard' else 1
        step = width / boards
        parts = [box((thickness, height - 0.04 * (i % 2), step * 0.92),
                     (0, 0.05 + height / 2, sign * step * (i + 0.5)), material=wood, bevel=0.006)
                 for i in range(boards)]
        for y in (0.35, height - 0.25):
            parts.append(box((0.04, 0.14, width * 0.96), (-thickness / 2 - 0.02, y, sign * width / 2),
                             material=wood, bevel=0.006))
            parts.append(box((0.015, 0.05, 0.5), (thickness / 2 + 0.008, y, sign * 0.22), material=iron))
        return parts
    return build


def yard_gate():
    parts = plank_gate(1.8, 1.9, 0.08, 9, 'yard')()
    lock = material('rusty_metal', tint=(0.6, 0.6, 0.65), variant='lock')
    parts.append(box((0.12, 0.2, 0.14), (-0.08, 1.0, -1.8), material=lock, bevel=0.015))
    return parts


def shed_door():
    parts = plank_gate(2.3, 1.95, 0.07, 10, 'shed')()
    sign = material('paper', tint=(1.6, 1.4, 0.2), variant='warning', emission=(0.05, 0.04, 0.0))
    parts.append(box((0.02, 0.4, 0.4), (-0.06, 1.7, 1.0), material=sign, rot=(0, 0, 45)))
    return parts


ASSETS = {
    'door': Asset(house_door, box_collider(CH1, 'DoorFront'), fit='none',
                  scenes=('DoorFront', 'DoorBackHall', 'DoorGreen', 'DoorRed', 'DoorPantry',
                          'DoorBarn', 'DoorWorkshop', 'DoorKids', 'DoorStorage', 'DoorBath',
                          'DoorOldRoom', 'DoorSewing', 'DoorCodeGarage')),
    'grate': Asset(grate, box_collider(CH1, 'Reshetka'), fit='none', scenes=('Reshetka',)),
    'safe_door': Asset(safe_door, box_collider(CH1, 'SafeDoor'), fit='none', scenes=('SafeDoor',)),
    'yard_gate': Asset(yard_gate, box_collider(CH2, 'doorKeyDark'), fit='none',
                       scenes=('doorKeyDark',)),
    'shed_door': Asset(shed_door, box_collider(CH2, 'DoorShed'), fit='none', scenes=('DoorShed',)),
}
