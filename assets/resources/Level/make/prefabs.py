# Furniture of the house as prefabs (assets/resources/Level/*.json). Each has its origin at
# the floor in the middle of its footprint and faces +Z. The root carries the solid collider
# (static, so the navmesh walks around it); the children are drawn only.
from lib import obj, mr, boxc, deco, col

WOOD = [0.3, 0.2, 0.12]
DARKWOOD = [0.18, 0.11, 0.07]
CLOTH = [0.3, 0.12, 0.1]
METAL = [0.35, 0.36, 0.38]
# Furniture shapes the navmesh as an obstacle: nobody walks about on table tops.
NAV_OBSTACLE = {'type': 'NavMeshModifier', 'mode': 2}


def furniture(name, size, parts, comment, extra_children=(), center=None):
    """size: collider box (w, h, d) standing on the floor."""
    c = center or [0, size[1] / 2, 0]
    return obj(name, comment=comment, static=True, comps=[boxc(size, c), NAV_OBSTACLE],
               children=list(parts) + list(extra_children))


def legs(w, d, h, t=0.05, color=DARKWOOD, inset=0.04):
    out = []
    for i, (sx, sz) in enumerate([(-1, -1), (1, -1), (-1, 1), (1, 1)]):
        out.append(deco('Leg%d' % i, [sx * (w / 2 - inset), h / 2, sz * (d / 2 - inset)],
                        [t, h, t], color))
    return out


def chair():
    p = [deco('Seat', [0, 0.45, 0], [0.44, 0.05, 0.44], WOOD),
         deco('Back', [0, 0.75, -0.2], [0.44, 0.55, 0.04], WOOD)] + legs(0.44, 0.44, 0.43)
    return furniture('Chair', [0.46, 1.0, 0.46], p, 'A kitchen chair.')


def dining_table():
    p = [deco('Top', [0, 0.75, 0], [1.6, 0.06, 0.9], WOOD),
         deco('Cloth', [0, 0.781, 0], [1.1, 0.01, 0.92], [0.45, 0.4, 0.33])] + legs(1.6, 0.9, 0.72)
    return furniture('DiningTable', [1.6, 0.78, 0.9], p, 'The long table of the living room.')


def small_table(name='SmallTable', w=0.9, d=0.6, h=0.75):
    p = [deco('Top', [0, h - 0.03, 0], [w, 0.05, d], WOOD)] + legs(w, d, h - 0.05)
    return furniture(name, [w, h, d], p, 'A plain table.')


def armchair():
    red = [0.35, 0.08, 0.07]
    p = [deco('Seat', [0, 0.3, 0.05], [0.8, 0.3, 0.7], red),
         deco('Back', [0, 0.7, -0.32], [0.8, 0.8, 0.18], red),
         deco('ArmL', [-0.36, 0.55, 0.05], [0.14, 0.35, 0.75], red),
         deco('ArmR', [0.36, 0.55, 0.05], [0.14, 0.35, 0.75], red)]
    return furniture('Armchair', [0.85, 1.1, 0.85], p, 'A worn armchair by the fire.')


def sofa():
    c = [0.22, 0.2, 0.16]
    p = [deco('Seat', [0, 0.28, 0.05], [2.0, 0.28, 0.75], c),
         deco('Back', [0, 0.65, -0.33], [2.0, 0.75, 0.2], c),
         deco('ArmL', [-0.95, 0.5, 0.05], [0.16, 0.35, 0.8], c),
         deco('ArmR', [0.95, 0.5, 0.05], [0.16, 0.35, 0.8], c),
         deco('Blanket', [0.4, 0.43, 0.1], [0.7, 0.03, 0.6], [0.3, 0.1, 0.08])]
    return furniture('Sofa', [2.1, 1.0, 0.9], p, 'A sagging sofa.')


def bed(name='Bed', w=1.5, l=2.0, sheet=(0.55, 0.52, 0.46)):
    p = [deco('Frame', [0, 0.22, 0], [w, 0.2, l], DARKWOOD),
         deco('Mattress', [0, 0.4, 0.02], [w - 0.08, 0.16, l - 0.1], list(sheet)),
         deco('Pillow', [0, 0.52, -l / 2 + 0.3], [w * 0.7, 0.1, 0.35], [0.7, 0.68, 0.62]),
         deco('Head', [0, 0.6, -l / 2 + 0.03], [w, 1.0, 0.06], DARKWOOD),
         deco('Foot', [0, 0.4, l / 2 - 0.03], [w, 0.6, 0.06], DARKWOOD),
         deco('Stain', [0.1, 0.485, 0.25], [0.4, 0.01, 0.3], [0.3, 0.06, 0.05])]
    return furniture(name, [w, 0.7, l], p, 'A bed with an iron-hard mattress.')


def nightstand():
    p = [deco('Body', [0, 0.3, 0], [0.45, 0.6, 0.4], WOOD),
         deco('Drawer', [0, 0.45, 0.205], [0.38, 0.14, 0.01], DARKWOOD)]
    return furniture('Nightstand', [0.45, 0.6, 0.4], p, 'A nightstand.')


def side_table():
    p = [deco('Top', [0, 0.7, 0], [0.6, 0.04, 0.4], WOOD),
         deco('Drawer', [0, 0.6, 0.2], [0.5, 0.12, 0.01], DARKWOOD),
         deco('Vase', [0.15, 0.82, 0], [0.1, 0.2, 0.1], [0.4, 0.45, 0.5], prim='cylinder')] + \
        legs(0.6, 0.4, 0.68, t=0.04)
    return furniture('SideTable', [0.6, 0.72, 0.4], p, 'A side table of the upstairs corridor.')


def chest_of_drawers(name='Drawers', w=1.0, h=0.9, d=0.45):
    p = [deco('Body', [0, h / 2, 0], [w, h, d], WOOD)]
    for i in range(3):
        p.append(deco('Drawer%d' % i, [0, 0.18 + i * 0.27, d / 2 + 0.005], [w - 0.1, 0.2, 0.01],
                      DARKWOOD))
        p.append(deco('Knob%d' % i, [0, 0.18 + i * 0.27, d / 2 + 0.02], [0.04, 0.04, 0.03],
                      [0.6, 0.5, 0.2]))
    return furniture(name, [w, h, d], p, 'A chest of drawers.')


def wardrobe():
    """A wardrobe to hide in: hollow body, slatted doors the hiding camera looks through.

    "HideCam" is the hiding place: its camera (off until the player hides) and its box collider
    over the doors, which is what the player taps."""
    w, h, d = 1.1, 2.1, 0.65
    c = [0.2, 0.13, 0.08]
    parts = [
        obj('Back', [0, h / 2, -d / 2 + 0.03], None, [w, h, 0.06],
            [mr('cube', c), boxc()], static=True),
        obj('SideL', [-w / 2 + 0.03, h / 2, 0], None, [0.06, h, d],
            [mr('cube', c), boxc()], static=True),
        obj('SideR', [w / 2 - 0.03, h / 2, 0], None, [0.06, h, d],
            [mr('cube', c), boxc()], static=True),
        obj('Top', [0, h - 0.03, 0], None, [w, 0.06, d], [mr('cube', c), boxc()], static=True),
        obj('Bottom', [0, 0.05, 0], None, [w, 0.1, d], [mr('cube', c), boxc()], static=True),
        deco('Crown', [0, h + 0.04, 0.02], [w + 0.08, 0.08, d + 0.06], [0.15, 0.1, 0.06]),
    ]
    # Slats with gaps: the hidden player sees the room in strips.
    for i in range(11):
        y = 0.2 + i * 0.17
        parts.append(deco('Slat%d' % i, [0, y, d / 2 - 0.02], [w - 0.1, 0.1, 0.03], [0.24, 0.16, 0.1]))
    parts.append(deco('Seam', [0, h / 2, d / 2 - 0.005], [0.02, h - 0.1, 0.02], [0.1, 0.06, 0.04]))
    parts.append(deco('KnobL', [-0.08, 1.05, d / 2 + 0.01], [0.04, 0.04, 0.04], [0.6, 0.5, 0.2]))
    parts.append(deco('KnobR', [0.08, 1.05, d / 2 + 0.01], [0.04, 0.04, 0.04], [0.6, 0.5, 0.2]))
    cam_y = 1.55
    hide = obj('HideCam', [0, cam_y, 0.0], static=True, comps=[
        {'type': 'Camera', 'enabled': False, 'depth': 5, 'fieldOfView': 70, 'nearClipPlane': 0.02,
         'farClipPlane': 60, 'backgroundColor': col([0.02, 0.022, 0.03])},
        boxc([w - 0.1, h - 0.1, 0.06], [0, h / 2 - cam_y, d / 2 - 0.02]),
        {'type': 'CameraHide'}])
    parts.append(hide)
    return obj('Wardrobe', comment='A wardrobe to hide in (the hiding place is HideCam).',
               comps=[NAV_OBSTACLE], children=parts)


def bookcase(name='Bookcase', w=1.0, h=2.0, d=0.35, seed=0):
    p = [deco('Body', [0, h / 2, -0.02], [w, h, d - 0.04], DARKWOOD)]
    colors = [[0.4, 0.1, 0.08], [0.12, 0.2, 0.3], [0.3, 0.28, 0.15], [0.15, 0.25, 0.12],
              [0.35, 0.3, 0.25]]
    for s in range(4):
        y = 0.1 + s * (h - 0.2) / 4
        x = -w / 2 + 0.08
        k = s + seed
        while x < w / 2 - 0.15:
            bw = 0.04 + ((k * 7) % 5) * 0.015
            bh = 0.22 + ((k * 3) % 4) * 0.03
            p.append(deco('Book%d_%d' % (s, k), [x + bw / 2, y + bh / 2 + 0.02, d / 2 - 0.08],
                          [bw, bh, 0.2], colors[k % 5]))
            x += bw + 0.01
            k += 1
    return furniture(name, [w, h, d], p, 'Shelves of books nobody reads.')


def shelf(name='Shelf', w=1.2, h=1.9, d=0.45, color=METAL, shelves=4):
    """Open shelving: each board and post is solid on its own, so what lies on a board can be
    tapped between them."""
    p = []
    for s in range(shelves):
        y = 0.1 + s * (h - 0.15) / (shelves - 1)
        p.append(obj('Board%d' % s, [0, y, 0], None, [w, 0.03, d], [mr('cube', color), boxc()],
                     static=True))
    for i, (sx, sz) in enumerate([(-1, -1), (1, -1), (-1, 1), (1, 1)]):
        p.append(obj('Post%d' % i, [sx * (w / 2 - 0.02), h / 2, sz * (d / 2 - 0.02)], None,
                     [0.04, h, 0.04], [mr('cube', color), boxc()], static=True))
    return obj(name, comment='Open shelves.', comps=[NAV_OBSTACLE], children=p)


def crate_deco(name='Crate', s=0.8):
    p = [deco('Box', [0, s / 2, 0], [s, s, s], [0.36, 0.27, 0.16]),
         deco('BandA', [0, s / 2, s / 2 + 0.005], [s, 0.08, 0.01], [0.25, 0.18, 0.1]),
         deco('BandB', [s / 2 + 0.005, s / 2, 0], [0.01, 0.08, s], [0.25, 0.18, 0.1])]
    return furniture(name, [s, s, s], p, 'A wooden crate.')


def barrel_deco():
    p = [deco('Body', [0, 0.45, 0], [0.6, 0.9, 0.6], [0.28, 0.18, 0.1], prim='cylinder'),
         deco('Hoop', [0, 0.7, 0], [0.62, 0.05, 0.62], METAL, prim='cylinder')]
    return furniture('Barrel', [0.6, 0.9, 0.6], p, 'A barrel.')


def counter(name='Counter', w=2.0):
    p = [deco('Body', [0, 0.43, 0], [w, 0.86, 0.6], [0.32, 0.3, 0.26]),
         deco('Top', [0, 0.88, 0.01], [w + 0.02, 0.04, 0.62], [0.42, 0.4, 0.36])]
    for i in range(int(w / 0.5)):
        p.append(deco('Door%d' % i, [-w / 2 + 0.25 + i * 0.5, 0.43, 0.305], [0.44, 0.7, 0.01],
                      [0.26, 0.24, 0.2]))
    return furniture(name, [w, 0.9, 0.6], p, 'A kitchen counter.')


def stove():
    p = [deco('Body', [0, 0.43, 0], [0.7, 0.86, 0.6], [0.5, 0.5, 0.48]),
         deco('Top', [0, 0.875, 0], [0.7, 0.03, 0.6], [0.12, 0.12, 0.12]),
         deco('Pot', [0.15, 0.98, 0.1], [0.28, 0.2, 0.28], [0.25, 0.26, 0.27], prim='cylinder'),
         deco('Oven', [0, 0.4, 0.305], [0.55, 0.4, 0.01], [0.08, 0.08, 0.08])]
    return furniture('Stove', [0.7, 0.9, 0.6], p, 'An old stove.')


def fridge():
    p = [deco('Body', [0, 0.9, 0], [0.7, 1.8, 0.65], [0.55, 0.56, 0.52]),
         deco('Line', [0, 1.2, 0.33], [0.66, 0.02, 0.01], [0.2, 0.2, 0.2]),
         deco('Handle', [0.28, 1.0, 0.35], [0.03, 0.4, 0.03], [0.3, 0.3, 0.3]),
         deco('Smear', [-0.1, 0.9, 0.329], [0.2, 0.3, 0.005], [0.3, 0.05, 0.04])]
    return furniture('Fridge', [0.7, 1.8, 0.65], p, 'The humming fridge.')


def bathtub():
    white = [0.55, 0.56, 0.54]
    p = [deco('Outer', [0, 0.3, 0], [0.75, 0.6, 1.7], white),
         deco('Water', [0, 0.58, 0], [0.62, 0.02, 1.55], [0.12, 0.14, 0.1])]
    return furniture('Bathtub', [0.75, 0.6, 1.7], p, 'A bathtub of standing water.')


def toilet():
    white = [0.55, 0.56, 0.54]
    p = [deco('Bowl', [0, 0.22, 0.08], [0.38, 0.44, 0.5], white),
         deco('Tank', [0, 0.6, -0.17], [0.42, 0.4, 0.18], white)]
    return furniture('Toilet', [0.42, 0.8, 0.6], p, 'A toilet.')


def sink():
    white = [0.55, 0.56, 0.54]
    p = [deco('Basin', [0, 0.8, 0], [0.55, 0.15, 0.42], white),
         deco('Stand', [0, 0.38, -0.05], [0.16, 0.76, 0.16], white),
         deco('Mirror', [0, 1.45, -0.2], [0.5, 0.6, 0.02], [0.25, 0.3, 0.32],
              emission=[0.02, 0.025, 0.03])]
    return furniture('Sink', [0.55, 0.9, 0.42], p, 'A sink under a clouded mirror.')


def desk():
    p = [deco('Top', [0, 0.74, 0], [1.3, 0.05, 0.65], DARKWOOD),
         deco('Drawers', [0.45, 0.37, 0], [0.38, 0.72, 0.6], DARKWOOD),
         deco('Papers', [-0.2, 0.77, 0.05], [0.35, 0.01, 0.25], [0.7, 0.66, 0.55])] + \
        legs(1.3, 0.65, 0.72)
    return furniture('Desk', [1.3, 0.77, 0.65], p, 'A desk with old papers.')


def hay_bale():
    p = [deco('Bale', [0, 0.3, 0], [1.1, 0.6, 0.55], [0.48, 0.4, 0.2]),
         deco('Twine', [0.3, 0.3, 0], [0.03, 0.61, 0.56], [0.3, 0.22, 0.1])]
    return furniture('HayBale', [1.1, 0.6, 0.55], p, 'A bale of old hay.')


def pumpkin():
    p = [deco('Pumpkin', [0, 0.2, 0], [0.5, 0.4, 0.5], [0.55, 0.22, 0.04], prim='sphere',
              emission=[0.05, 0.015, 0.0]),
         deco('Stalk', [0, 0.43, 0], [0.05, 0.1, 0.05], [0.2, 0.25, 0.08], prim='cylinder'),
         deco('EyeL', [-0.09, 0.25, 0.235], [0.07, 0.07, 0.02], [0.9, 0.6, 0.2],
              emission=[0.6, 0.35, 0.05]),
         deco('EyeR', [0.09, 0.25, 0.235], [0.07, 0.07, 0.02], [0.9, 0.6, 0.2],
              emission=[0.6, 0.35, 0.05]),
         deco('Mouth', [0, 0.14, 0.235], [0.2, 0.04, 0.02], [0.9, 0.6, 0.2],
              emission=[0.6, 0.35, 0.05])]
    return furniture('Pumpkin', [0.5, 0.45, 0.5], p, 'A carved pumpkin on the porch.')


def fireplace():
    stone = [0.3, 0.28, 0.26]
    p = [deco('Mantel', [0, 1.25, 0], [1.8, 0.1, 0.5], [0.2, 0.14, 0.1]),
         deco('Left', [-0.7, 0.6, 0], [0.4, 1.2, 0.45], stone),
         deco('Right', [0.7, 0.6, 0], [0.4, 1.2, 0.45], stone),
         deco('Top', [0, 1.05, 0], [1.0, 0.3, 0.45], stone),
         deco('Back', [0, 0.45, -0.2], [1.0, 0.9, 0.05], [0.05, 0.04, 0.04]),
         deco('Embers', [0, 0.08, 0], [0.7, 0.06, 0.3], [0.4, 0.1, 0.02], emission=[0.5, 0.12, 0.02]),
         deco('Chimney', [0, 2.1, -0.05], [1.2, 1.6, 0.35], stone)]
    return furniture('Fireplace', [1.8, 1.3, 0.5], p, 'A fireplace with dying embers.')


def rocking_chair():
    p = [deco('Seat', [0, 0.45, 0], [0.5, 0.05, 0.5], DARKWOOD),
         deco('Back', [0, 0.9, -0.24], [0.5, 0.85, 0.04], DARKWOOD),
         deco('RockL', [-0.22, 0.05, 0], [0.04, 0.06, 0.8], DARKWOOD),
         deco('RockR', [0.22, 0.05, 0], [0.04, 0.06, 0.8], DARKWOOD)] + legs(0.5, 0.5, 0.43)
    return furniture('RockingChair', [0.55, 1.3, 0.8], p, 'A rocking chair.')


def tool_locker():
    """A tall metal locker to hide in (same hiding set-up as the wardrobe)."""
    w = wardrobe()
    w['name'] = 'Locker'
    w['comment'] = 'A tall metal locker to hide in (the hiding place is HideCam).'
    for ch in w['children']:
        for c in ch.get('components', []):
            if c['type'] == 'MeshRenderer':
                c['color'] = col([0.22, 0.25, 0.24])
    return w


ALL = [chair, dining_table, small_table, armchair, sofa, bed, nightstand, side_table,
       chest_of_drawers, wardrobe, bookcase, shelf, crate_deco, barrel_deco, counter, stove,
       fridge, bathtub, toilet, sink, desk, hay_bale, pumpkin, fireplace, rocking_chair,
       tool_locker]


def kid_bed():
    b = bed('KidBed', 0.9, 1.7, (0.5, 0.4, 0.45))
    return b


def all_prefabs():
    out = [f() for f in ALL]
    out.append(kid_bed())
    return out
