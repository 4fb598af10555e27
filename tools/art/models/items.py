# The items of the hand's catalogue and the other pickups, as they lie in the world (and as the
# hand holds them). Each is built lying on the floor, origin at its resting point, and fitted
# into the collider the chapter-1 scene gives its world object, keeping its proportions; the
# pickups that only chapter 2 has carry generous tap boxes there, so they keep their own size.
# A faint emission in each item's key colour lets it read against a dark floor.
from models._kit import Asset, CH1, box_collider
from mesh import box, cylinder, profile, sphere, turn
from surface import material

STEEL = (0.75, 0.75, 0.78)


def glow(c, k=0.12):
    return tuple(x * k for x in c)


def metal(tint=(1, 1, 1), variant=None, emission=None):
    return material('rusty_metal', tint=tint, variant=variant, emission=emission)


def plastic(tint, variant, emission=None):
    return material('plastic', tint=tint, variant=variant, emission=emission)


def handle_wood(variant='handle', tint=(1.2, 1.0, 0.8), emission=None):
    return material('wood', tint=tint, variant=variant, emission=emission)


def key(colour, variant):
    def build():
        m = metal(colour, variant, emission=glow(colour, 0.35))
        tag = material('paper', variant='tag')
        bow = cylinder(0.035, 0.01, (-0.08, 0.005, 0), material=m, segments=20)
        shaft = cylinder(0.007, 0.13, (0.03, 0.007, 0), axis='x', material=m, segments=8)
        bit = profile([(0.06, 0), (0.1, 0), (0.1, -0.03), (0.09, -0.03), (0.09, -0.018),
                       (0.08, -0.018), (0.08, -0.03), (0.07, -0.03), (0.07, -0.012), (0.06, -0.012)],
                      0.008, (0, 0.007, 0), plane='xz', material=m)
        ring = cylinder(0.012, 0.012, (-0.11, 0.006, 0), material=m, segments=10)
        label = box((0.05, 0.004, 0.035), (-0.145, 0.002, 0.012), material=tag, rot=(0, 25, 0))
        return [bow, shaft, bit, ring, label]
    return build


def keycar():
    body = plastic((0.12, 0.12, 0.13), 'black')
    blade = metal(STEEL, 'bright', emission=glow(STEEL, 0.15))
    fob = box((0.045, 0.02, 0.075), (0, 0.01, -0.03), material=body, bevel=0.008)
    led = cylinder(0.005, 0.004, (0, 0.021, -0.05), material=plastic((1, 0.2, 0.15), 'led',
                   emission=(0.6, 0.05, 0.03)), segments=8)
    buttons = [cylinder(0.007, 0.004, (dx, 0.021, -0.02), material=plastic((0.3, 0.3, 0.32), 'grey'),
                        segments=10) for dx in (-0.01, 0.01)]
    shank = box((0.014, 0.006, 0.08), (0, 0.01, 0.045), material=blade)
    return [fob, led, shank] + buttons


def tabcode():
    shell = plastic((0.1, 0.1, 0.11), 'black')
    screen = material('glass', variant='screen', emission=(0.05, 0.14, 0.18))
    body = box((0.24, 0.014, 0.17), (0, 0.007, 0), material=shell, bevel=0.006)
    glass = box((0.2, 0.002, 0.135), (0, 0.0145, 0), material=screen)
    button = cylinder(0.006, 0.002, (0.111, 0.0145, 0), material=plastic((0.3, 0.3, 0.3), 'grey'))
    return [body, glass, button]


def saw():
    """Hanging on the tool wall: blade upright, handle at the bottom."""
    blade = metal(STEEL, 'bright', emission=glow(STEEL, 0.1))
    grip = handle_wood('red', (1.6, 0.5, 0.35), emission=glow((0.55, 0.12, 0.06), 0.3))
    plate = profile([(-0.09, 0.06), (0.09, 0.06), (0.05, 0.5), (-0.02, 0.5)], 0.002, plane='xy',
                    material=blade)
    handle = profile([(-0.1, 0.0), (0.1, 0.0), (0.1, 0.1), (0.06, 0.13), (-0.06, 0.13),
                      (-0.1, 0.1)], 0.03, plane='xy', material=grip, bevel=0.008)
    hole = box((0.11, 0.035, 0.034), (0, 0.055, 0), material=plastic((0.05, 0.05, 0.05), 'hole'))
    return [plate, handle, hole]


def knife():
    blade = metal(STEEL, 'bright', emission=glow(STEEL, 0.12))
    grip = plastic((0.12, 0.1, 0.09), 'darkgrip')
    edge = profile([(0.0, 0.0), (0.15, 0.0), (0.16, 0.008), (0.0, 0.03)], 0.003, (0.0, 0.01, 0),
                   plane='xy', material=blade, rot=(90, 0, 0))
    handle = box((0.1, 0.022, 0.026), (-0.05, 0.013, 0.015), material=grip, bevel=0.008)
    rivets = [cylinder(0.003, 0.028, (x, 0.013, 0.015), axis='y', material=blade, segments=6)
              for x in (-0.08, -0.03)]
    return [edge, handle] + rivets


def wrench():
    m = metal(STEEL, 'bright', emission=glow(STEEL, 0.15))
    handle = box((0.2, 0.012, 0.024), (0, 0.006, 0), material=m, bevel=0.004)
    jaw = profile([(0.09, -0.025), (0.16, -0.03), (0.16, -0.01), (0.12, -0.008), (0.12, 0.008),
                   (0.16, 0.01), (0.16, 0.03), (0.09, 0.025)], 0.014, (0, 0.007, 0), plane='xz',
                  material=m, bevel=0.002)
    ring = cylinder(0.02, 0.012, (-0.11, 0.006, 0), material=m, segments=16)
    return [handle, jaw, ring]


def hammer():
    head_m = metal((0.6, 0.6, 0.62), 'dark', emission=glow(STEEL, 0.08))
    haft_m = handle_wood(emission=glow((0.45, 0.3, 0.16), 0.2))
    haft = cylinder(0.015, 0.3, (0, 0.016, 0), axis='x', material=haft_m, segments=10)
    head = box((0.045, 0.045, 0.09), (0.15, 0.023, 0.015), material=head_m, bevel=0.005)
    face = cylinder(0.026, 0.02, (0.15, 0.023, 0.065), axis='z', material=head_m, segments=12)
    claw = cylinder(0.016, 0.06, (0.15, 0.02, -0.055), axis='z', material=head_m, radius2=0.005,
                    segments=8)
    return [haft, head, face, claw]


def axe():
    """Stuck head first in the chopping block, the haft rising at 60 degrees."""
    head_m = metal((0.6, 0.6, 0.62), 'dark', emission=glow(STEEL, 0.08))
    haft_m = handle_wood(emission=glow((0.45, 0.3, 0.16), 0.2))
    haft = cylinder(0.017, 0.6, (0.02, 0, 0), axis='x', material=haft_m, segments=10)
    head = profile([(-0.33, 0.03), (-0.25, 0.03), (-0.24, -0.06), (-0.16, -0.19), (-0.36, -0.21),
                    (-0.34, -0.06)], 0.03, plane='xy', material=head_m, bevel=0.005)
    eye = box((0.09, 0.07, 0.045), (-0.29, 0, 0.0), material=head_m, bevel=0.008)
    return turn([haft, head, eye], (0, 0, -60))


def screwdriver():
    grip = plastic((1.0, 0.8, 0.15), 'yellow', emission=glow((0.9, 0.75, 0.1), 0.25))
    shaft_m = metal(STEEL, 'bright')
    handle = cylinder(0.02, 0.11, (-0.1, 0.02, 0), axis='x', material=grip, segments=8, bevel=0.004)
    shaft = cylinder(0.004, 0.16, (0.035, 0.02, 0), axis='x', material=shaft_m, segments=8)
    tip = box((0.012, 0.002, 0.008), (0.118, 0.02, 0), material=shaft_m)
    return [handle, shaft, tip]


def paddle():
    """Standing on its grip, blade up (the barn leans it on a wall)."""
    m = handle_wood('paddle', (1.4, 1.15, 0.9), emission=glow((0.7, 0.5, 0.28), 0.15))
    shaft = cylinder(0.018, 1.05, (0, 0.575, 0), material=m, segments=10)
    grip = box((0.1, 0.03, 0.03), (0, 0.06, 0), material=m, bevel=0.01)
    blade = profile([(-0.03, 1.05), (0.03, 1.05), (0.09, 1.15), (0.09, 1.55), (0.0, 1.6),
                     (-0.09, 1.55), (-0.09, 1.15)], 0.015, plane='xy', material=m, bevel=0.004)
    return [shaft, grip, blade]


def crowbar():
    m = metal((0.9, 0.35, 0.3), 'red', emission=glow((0.7, 0.12, 0.1), 0.25))
    bar = cylinder(0.015, 0.8, (0, 0.015, 0), axis='x', material=m, segments=8)
    claw = cylinder(0.015, 0.12, (-0.43, 0.05, 0), axis='y', material=m, segments=8,
                    rot=(0, 0, 35), radius2=0.006)
    hook = cylinder(0.015, 0.1, (0.43, 0.03, 0), axis='y', material=m, segments=8,
                    rot=(0, 0, -70), radius2=0.008)
    return [bar, claw, hook]


def wire_cutters():
    grip = plastic((0.25, 0.45, 1.0), 'blue', emission=glow((0.1, 0.35, 0.8), 0.3))
    jaw_m = metal((0.6, 0.6, 0.62), 'dark')
    parts = []
    for side in (-1, 1):
        parts.append(box((0.15, 0.018, 0.02), (-0.06, 0.012, side * 0.025), material=grip,
                         bevel=0.006, rot=(0, side * 10, 0)))
    parts.append(profile([(0.0, -0.02), (0.1, -0.004), (0.1, 0.004), (0.0, 0.02)], 0.02,
                         (0.03, 0.012, 0), plane='xz', material=jaw_m, bevel=0.002))
    parts.append(cylinder(0.012, 0.026, (0.03, 0.012, 0), material=jaw_m, segments=10))
    return parts


def plank_set(length, width, boards, battens=True):
    def build():
        m = handle_wood('plank', (1.5, 1.25, 1.0), emission=glow((0.6, 0.44, 0.26), 0.12))
        step = width / boards
        parts = [box((length, 0.05, step * 0.94), (0, 0.025, -width / 2 + step * (i + 0.5)),
                     material=m, bevel=0.004) for i in range(boards)]
        if battens:
            parts += [box((0.12, 0.025, width), (x * (length / 2 - 0.3), 0.0625, 0), material=m,
                          bevel=0.003) for x in (-1, 1)]
        return parts
    return build


def wheel():
    rubber = plastic((0.12, 0.12, 0.12), 'rubber', emission=(0.01, 0.01, 0.01))
    rim_m = metal((0.9, 0.9, 0.9), 'rim', emission=glow(STEEL, 0.1))
    tyre = cylinder(0.37, 0.22, (0, 0.11, 0), material=rubber, segments=32, bevel=0.05)
    rim = cylinder(0.22, 0.226, (0, 0.113, 0), material=rim_m, segments=24, bevel=0.01)
    hub = cylinder(0.07, 0.24, (0, 0.12, 0), material=rim_m, segments=12)
    nuts = [cylinder(0.012, 0.25, (0.12 * c, 0.125, 0.12 * s), material=rim_m, segments=6)
            for c, s in ((1, 0), (-1, 0), (0, 1), (0, -1))]
    return [tyre, rim, hub] + nuts


def jerrycan():
    paint = plastic((1.0, 0.2, 0.12), 'red', emission=glow((0.75, 0.1, 0.06), 0.25))
    dark = metal((0.5, 0.5, 0.5), 'dark')
    can = box((0.34, 0.44, 0.16), (0, 0.22, 0), material=paint, bevel=0.02)
    ribs = [box((0.26, 0.3, 0.006), (0, 0.22, z * 0.081), material=paint, bevel=0.01)
            for z in (-1, 1)]
    grips = [box((0.03, 0.03, 0.1), (x, 0.47, 0), material=paint, bevel=0.008)
             for x in (-0.07, 0.0, 0.07)]
    bar = box((0.2, 0.025, 0.04), (0, 0.495, 0), material=paint, bevel=0.008)
    spout = cylinder(0.022, 0.05, (0.12, 0.465, 0), material=dark, segments=12)
    return [can, bar, spout] + ribs + grips


def map_sheet():
    sheet = material('paper', variant='map', tint=(1.1, 1.05, 0.9), emission=(0.04, 0.035, 0.025))
    ink = material('paper', variant='ink', tint=(1.2, 0.2, 0.15))
    parts = [box((0.15, 0.004, 0.22), (x, 0.002 + (0.004 if x > 0 else 0), 0), material=sheet,
                 rot=(0, 0, 4 if x > 0 else -4)) for x in (-0.075, 0.075)]
    parts.append(box((0.16, 0.002, 0.01), (0.0, 0.008, 0.03), material=ink, rot=(0, 25, 0)))
    parts.append(box((0.09, 0.002, 0.01), (0.07, 0.009, -0.04), material=ink, rot=(0, -40, 0)))
    return parts


def meat_piece():
    flesh = material('meat', emission=(0.03, 0.004, 0.004))
    bone_m = material('plastic', variant='bone', tint=(1.35, 1.25, 1.05))
    piece = sphere(0.11, (0, 0.07, 0), scale=(1.0, 0.6, 0.75), material=flesh, rings=10, segments=18)
    bone = cylinder(0.018, 0.12, (0.12, 0.07, 0), axis='x', material=bone_m, segments=10)
    knob = sphere(0.026, (0.18, 0.07, 0), material=bone_m)
    return [piece, bone, knob]


def meat_big():
    """The smoked ham on its hook in the smokehouse (about 0.5 m, as the scene draws it)."""
    flesh = material('meat', variant='smoked', tint=(0.55, 0.4, 0.3), emission=(0.02, 0.006, 0.004))
    rope = material('fabric', variant='rope', tint=(0.8, 0.65, 0.45))
    ham = sphere(0.22, (0, 0.25, 0), scale=(0.85, 1.15, 0.75), material=flesh, rings=12, segments=20)
    shank = cylinder(0.06, 0.16, (0, 0.55, 0), material=flesh, radius2=0.04, segments=12)
    cord = cylinder(0.008, 0.2, (0, 0.72, 0), material=rope, segments=6)
    return [ham, shank, cord]


def stun_gun():
    body_m = plastic((1.0, 0.82, 0.15), 'yellow', emission=glow((0.95, 0.78, 0.1), 0.25))
    black = plastic((0.12, 0.12, 0.13), 'black')
    body = box((0.055, 0.055, 0.2), (0, 0.07, 0.02), material=body_m, bevel=0.01)
    grip = box((0.045, 0.1, 0.05), (0, 0.035, -0.065), material=black, bevel=0.01, rot=(-15, 0, 0))
    nose = box((0.05, 0.035, 0.03), (0, 0.075, 0.135), material=black, bevel=0.005)
    prongs = [box((0.004, 0.004, 0.02), (x, 0.075, 0.158), material=metal(STEEL, 'bright'))
              for x in (-0.015, 0.015)]
    trigger = box((0.01, 0.03, 0.012), (0, 0.03, -0.02), material=black)
    return [body, grip, nose, trigger] + prongs


def stun_part(kind):
    def build():
        body_m = plastic((1.0, 0.82, 0.15), 'yellow', emission=glow((0.95, 0.78, 0.1), 0.25))
        wire = plastic((0.25, 0.45, 1.0), 'blue')
        cu = metal((1.2, 0.7, 0.4), 'copper')
        if kind == 'coil':   # the charge coil on its board
            parts = [box((0.16, 0.012, 0.1), (0, 0.006, 0), material=body_m, bevel=0.003),
                     cylinder(0.028, 0.09, (0, 0.04, 0), axis='x', material=cu, segments=14),
                     box((0.03, 0.03, 0.03), (0.06, 0.027, 0.03), material=plastic((0.1, 0.1, 0.1), 'black'))]
        else:                # the prong head with its capacitor
            parts = [box((0.1, 0.06, 0.12), (0, 0.03, 0), material=body_m, bevel=0.008),
                     cylinder(0.02, 0.05, (0, 0.085, 0.02), material=plastic((0.1, 0.1, 0.1), 'black'),
                              segments=12),
                     box((0.006, 0.006, 0.03), (-0.025, 0.03, 0.07), material=metal(STEEL, 'bright')),
                     box((0.006, 0.006, 0.03), (0.025, 0.03, 0.07), material=metal(STEEL, 'bright'))]
        parts.append(cylinder(0.004, 0.12, (0.0, 0.015, -0.06), axis='x', material=wire, segments=6))
        return parts
    return build


def battery():
    cell_m = plastic((1.0, 0.85, 0.15), 'yellow', emission=glow((0.9, 0.8, 0.1), 0.3))
    black = plastic((0.12, 0.12, 0.13), 'black')
    cap = metal(STEEL, 'bright')
    return [cylinder(0.03, 0.07, (0, 0.055, 0), material=cell_m, segments=16),
            cylinder(0.0305, 0.04, (0, 0.0, 0), material=black, segments=16),
            cylinder(0.012, 0.008, (0, 0.094, 0), material=cap, segments=10)]


def energy_drink():
    can_m = plastic((0.35, 1.0, 0.45), 'green', emission=glow((0.2, 0.8, 0.3), 0.3))
    top = metal(STEEL, 'bright')
    return [cylinder(0.033, 0.13, (0, 0.065, 0), material=can_m, segments=18, bevel=0.004),
            cylinder(0.028, 0.01, (0, 0.135, 0), material=top, segments=18),
            box((0.012, 0.002, 0.02), (0, 0.141, 0.005), material=top)]


def nails():
    """A small paper box of nails, open, a few spilled beside it."""
    card = material('paper', variant='card', tint=(0.9, 0.7, 0.45), emission=(0.03, 0.025, 0.015))
    steel = metal(STEEL, 'bright', emission=glow(STEEL, 0.12))
    parts = [box((0.12, 0.05, 0.08), (0, 0.025, 0), material=card)]
    for i, (x, z, yaw) in enumerate(((0.1, 0.02, 20), (0.12, -0.03, -35), (-0.1, 0.05, 70),
                                     (0.08, -0.06, 5))):
        parts.append(cylinder(0.0025, 0.08, (x, 0.003, z), axis='x', material=steel, segments=6,
                              rot=(0, yaw, 0)))
        parts.append(cylinder(0.006, 0.002, (x, 0.004, z), axis='y', material=steel, segments=8))
    for x in (-0.03, 0.0, 0.03):
        parts.append(cylinder(0.006, 0.003, (x, 0.052, 0.0), material=steel, segments=8))
    return parts


def item(build, obj, *scenes):
    return Asset(build, box_collider(CH1, obj), scenes=(obj,) + scenes)


ASSETS = {
    'key_dark': item(key((0.4, 0.45, 0.8), 'dark'), 'gm_KeyDark', 'FPS_keyDark'),
    'key_green': item(key((0.3, 1.0, 0.4), 'green'), 'gm_KeyGreen',
                      'FPS_keyGreen'),
    'key_red': item(key((1.0, 0.25, 0.2), 'redkey'), 'gm_KeyRed', 'FPS_keyRed'),
    'keycar': item(keycar, 'gm_keycar', 'FPS_keycar'),
    'tabcode': item(tabcode, 'gm_tabcode', 'FPS_tabcode'),
    'saw': item(saw, 'gm_Saw', 'FPS_saw'),
    'knife': item(knife, 'gm_knife', 'FPS_knife'),
    'wrench': item(wrench, 'gm_wrench01', 'FPS_wrench01'),
    'hammer': item(hammer, 'gm_molotok', 'FPS_molotok'),
    'axe': item(axe, 'gm_axe', 'FPS_axe'),
    'screwdriver': item(screwdriver, 'gm_screwdriver', 'FPS_screwdriver'),
    'canoe_paddle': item(paddle, 'gm_canoe_paddle', 'FPS_canoe_paddle'),
    'crowbar': item(crowbar, 'gm_crowbar', 'FPS_crowbar'),
    'wire_cutters': item(wire_cutters, 'gm_kusachki', 'FPS_kusachki'),
    'planks': item(plank_set(2.6, 1.2, 3), 'gm_wood', 'FPS_wood', 'set_wood'),
    'board': item(plank_set(3.3, 1.32, 3, battens=False), 'Wood'),
    'plank': Asset(plank_set(1.8, 0.3, 1, battens=False), scenes=('gm_wood (chapter 2)',)),
    'wheel': item(wheel, 'gm_wheel1', 'gm_wheel2', 'FPS_wheel'),
    'jerrycan': item(jerrycan, 'gm_jerrycan', 'FPS_jerrycan'),
    'map': item(map_sheet, 'gm_map', 'FPS_map'),
    'meat': item(meat_piece, 'gm_meat', 'FPS_meat'),
    'meat_big': Asset(meat_big, scenes=('meatbig',)),
    'stun_gun': item(stun_gun, 'gm_Pistol', 'FPS_pistol'),
    'stun_part_coil': item(stun_part('coil'), 'StunPartLoft'),
    'stun_part_head': item(stun_part('head'), 'StunPartCloset'),
    'battery': item(battery, 'BatteryLoft', 'BatteryCupboard',
                    'BatterySewing', 'Battery1', 'Battery2'),
    'energy_drink': item(energy_drink, 'EnergyDrinkPantry',
                         'EnergyDrinkCloset', 'EnergyDrinkCupboard'),
    'nails': Asset(nails, scenes=('gm_nails',)),
}
