# What is in the house: furniture, the items, the puzzles, the named objects the game's
# components look up, lights, the enemies and the player. house.py checks every component
# class against the game's own list before it writes (tools/scene_types.py).
import math

from lib import (obj, mr, boxc, block, deco, group, light, trigger_volume, col, door, wall_x,
                 wall_z, slab)

G, U, B, LOFT = 0.0, 3.2, -3.2, 6.0
WARM = [1.0, 0.72, 0.42]
COLD = [0.55, 0.65, 0.85]
SICK = [0.75, 0.85, 0.6]
FOG = [0.02, 0.022, 0.03]


def comp(owner, type_, **fields):
    """A component of class `type_` on the object `owner` (named for the reader)."""
    return dict({'type': type_}, **fields)


def cs(*items):
    return [c for c in items if c]


def P(prefab, name, pos, yaw=0, **kw):
    o = obj(name, pos, [0, yaw, 0], prefab='Level/' + prefab)
    o.update(kw)
    return o


def glow(c, k=0.3):
    return [c[0] * k, c[1] * k, c[2] * k]


def bulb(name, pos, color, intensity, rng, extra=None, cord=True):
    """A hanging bulb: the light and a small glowing sphere, with a cord to the ceiling."""
    kids = [deco('Bulb', [0, 0, 0], [0.09, 0.12, 0.09], [0.9, 0.85, 0.7], prim='sphere',
                 emission=glow(color, 0.9))]
    if cord:
        kids.append(deco('Cord', [0, 0.2, 0], [0.015, 0.36, 0.015], [0.05, 0.05, 0.05]))
    c = [{'type': 'Light', 'lightType': 'Point', 'color': col(color), 'intensity': intensity,
          'range': rng}]
    if extra:
        c += extra
    return obj(name, pos, comps=c, children=kids)


def text(name, pos, yaw, txt, size=0.08, color=(0.85, 0.8, 0.7), comps_extra=(), anchor=None):
    font = 40
    c = {'type': 'TextMesh', 'text': txt, 'fontSize': font, 'characterSize': size / (font * 0.01),
         'color': col(color)}
    if anchor:
        c['anchor'] = anchor
    return obj(name, pos, [0, yaw, 0], comps=[c] + [x for x in comps_extra if x])


# Captions of the walls (the Pictures numbers pick the message; the text here is what shows
# before the table fills it).
CAPTION = {1: '这个世界是一个危险的居住地，\n不是因为那些邪恶的人，\n而是因为\n那些对此无所作为的人.',
           2: '请记住，纵观历史，\n存在过\n暴君和\n杀人犯，有一段时间，\n他们似乎所向披靡。但最终，\n他们总是会倒下。总是.',
           3: '工作台', 4: '去钓鱼了', 5: '村庄\n 潘塞尔希尔', 6: '我们不等你!', 7: '我的妈妈\n和爸爸'}


def caption(name, number, pos, yaw, size, color=(0.85, 0.8, 0.7), board=None):
    kids = []
    if board:
        kids.append(deco('Board', [0, 0, 0.03], board, [0.1, 0.08, 0.06]))
    t = text('Text', [0, 0, 0], 0, CAPTION[number], size, color,
             [comp(name, 'Pictures', Number=number)])
    t['name'] = name + 'Text'
    return obj(name, pos, [0, yaw, 0], children=[t] + kids)


# ---------------------------------------------------------------------------------------------
# Items of the hand's catalogue. Each lies with its origin at its resting point; the root holds
# the tap collider and the pickup, the children are the model.
def item(name, pickup, pos, parts, size, yaw=0, rot=None, extra=(), comment=None):
    c = cs(boxc(size, [0, size[1] / 2, 0]), comp(name, pickup) if pickup else None, *extra)
    return obj(name, pos, rot or [0, yaw, 0], None, c, parts, comment=comment)


def key(name, pickup, pos, color, yaw=0):
    e = glow(color, 0.45)
    return item(name, pickup, pos, [
        deco('Bow', [-0.06, 0.01, 0], [0.07, 0.01, 0.07], color, prim='cylinder', emission=e),
        deco('Shaft', [0.03, 0.01, 0], [0.12, 0.015, 0.02], color, emission=e),
        deco('Bit', [0.08, 0.01, 0.015], [0.02, 0.015, 0.03], color, emission=e),
        deco('Tag', [-0.12, 0.006, 0.0], [0.06, 0.008, 0.04], [0.8, 0.75, 0.6])],
        [0.3, 0.08, 0.14], yaw)


def wheel(name, pickup, pos):
    return item(name, pickup, pos, [
        deco('Tyre', [0, 0.11, 0], [0.7, 0.22, 0.7], [0.06, 0.06, 0.06], prim='cylinder',
             emission=[0.02, 0.02, 0.02]),
        deco('Rim', [0, 0.115, 0], [0.42, 0.225, 0.42], [0.62, 0.62, 0.6], prim='cylinder',
             emission=[0.12, 0.12, 0.12]),
        deco('Hub', [0, 0.12, 0], [0.12, 0.23, 0.12], [0.3, 0.3, 0.3], prim='cylinder')],
        [0.74, 0.26, 0.74], comment='A front wheel of the car.')


def items():
    out = []
    yellow = [0.9, 0.75, 0.1]
    grey = [0.62, 0.62, 0.6]
    out.append(key('gm_KeyGreen', 'KeyGreen', [-107.2, U + 0.8, -99.2], [0.12, 0.6, 0.2], 30))
    out.append(key('gm_KeyRed', 'KeyRed', [-111.0, U + 0.9, -84.5], [0.75, 0.1, 0.08], -20))
    out.append(key('gm_KeyDark', 'KeyDark', [-99.82, 1.45, -97.9], [0.16, 0.18, 0.3], 0))
    out[-1]['rotation'] = [90, 90, 0]  # hanging on the hook board
    out.append(item('gm_screwdriver', 'Screwdriver', [-76.7, 0.92, -86.0], [
        deco('Handle', [-0.06, 0.02, 0], [0.04, 0.05, 0.04], yellow, rot=[0, 0, 90], prim='cylinder',
             emission=glow(yellow)),
        deco('Shaft', [0.07, 0.02, 0], [0.012, 0.08, 0.012], grey, rot=[0, 0, 90], prim='cylinder')],
        [0.32, 0.06, 0.1], 70))
    blue = [0.1, 0.35, 0.8]
    out.append(item('gm_kusachki', 'Kusachki', [-97.5, U + 0.78, -86.0], [
        deco('HandleL', [-0.07, 0.015, -0.02], [0.14, 0.025, 0.025], blue, rot=[0, 12, 0],
             emission=glow(blue)),
        deco('HandleR', [-0.07, 0.015, 0.02], [0.14, 0.025, 0.025], blue, rot=[0, -12, 0],
             emission=glow(blue)),
        deco('Jaws', [0.04, 0.015, 0], [0.08, 0.03, 0.03], [0.3, 0.3, 0.32])],
        [0.26, 0.06, 0.12], -30))
    out.append(wheel('gm_wheel1', 'wheel1', [-86.5, 0, -95.6]))
    out.append(wheel('gm_wheel2', 'wheel2', [-103.0, B, -90.0]))
    red = [0.75, 0.1, 0.06]
    out.append(item('gm_jerrycan', 'jerrycan', [-92.6, 0.06, -96.2], [
        deco('Can', [0, 0.22, 0], [0.34, 0.44, 0.16], red, emission=glow(red)),
        deco('Handle', [0, 0.47, 0.0], [0.2, 0.04, 0.04], red),
        deco('Spout', [0.12, 0.5, 0], [0.04, 0.08, 0.04], [0.07, 0.07, 0.07], prim='cylinder')],
        [0.36, 0.55, 0.2], comment='Petrol, in the crate that the axe breaks.'))
    out.append(item('gm_keycar', 'keycar', [-104.6, 0.26, -84.55], [
        deco('Fob', [0, 0.02, 0], [0.05, 0.03, 0.08], [0.07, 0.07, 0.07], emission=[0.05, 0.05, 0.06]),
        deco('Blade', [0, 0.015, 0.07], [0.015, 0.01, 0.07], grey, emission=glow(grey)),
        deco('Led', [0, 0.037, -0.02], [0.015, 0.01, 0.015], [0.9, 0.1, 0.1],
             emission=[0.8, 0.05, 0.05])],
        [0.14, 0.08, 0.22], comment='The car key, in the safe.'))
    out.append(item('gm_tabcode', 'tabcode', [-112.8, 0.76, -88.4], [
        deco('Tablet', [0, 0.01, 0], [0.24, 0.02, 0.17], [0.07, 0.07, 0.07]),
        deco('Screen', [0, 0.021, 0], [0.21, 0.005, 0.14], [0.1, 0.2, 0.25],
             emission=[0.12, 0.3, 0.38])],
        [0.28, 0.06, 0.2], 15, comment='The tablet that shows the run\'s door code.'))
    out.append(item('gm_Saw', 'Saw', [-80.5, 1.35, -84.25], [
        deco('Blade', [0, 0.22, 0], [0.22, 0.4, 0.01], grey, emission=glow(grey, 0.2)),
        deco('Handle', [0, -0.03, 0], [0.13, 0.12, 0.03], [0.55, 0.12, 0.06],
             emission=glow([0.55, 0.12, 0.06]))],
        [0.3, 0.5, 0.12], comment='Hanging on the workshop\'s tool wall.'))
    wood = [0.45, 0.3, 0.16]
    steel = [0.3, 0.3, 0.32]
    out.append(item('gm_axe', 'Axe', [-113.6, 0.62, -102.4], [
        deco('Haft', [0.0, 0.0, 0], [0.04, 0.28, 0.04], wood, rot=[0, 0, -60], prim='cylinder',
             emission=glow(wood, 0.2)),
        deco('Head', [-0.22, -0.12, 0], [0.16, 0.05, 0.1], steel, rot=[0, 0, -60],
             emission=[0.08, 0.08, 0.09])],
        [0.5, 0.35, 0.15], comment='Stuck in the chopping block by the woodpile.'))
    out[-1]['components'][0]['center'] = [0, 0, 0]
    out.append(item('gm_molotok', 'Molotok', [-100.5, B + 0.7, -84.45], [
        deco('Haft', [0, 0.02, 0], [0.03, 0.14, 0.03], wood, rot=[0, 0, 90], prim='cylinder'),
        deco('Head', [0.15, 0.03, 0], [0.05, 0.05, 0.13], steel, emission=[0.06, 0.06, 0.07])],
        [0.34, 0.07, 0.15], 10, comment='On the basement\'s tool shelf.'))
    crowbar = [0.7, 0.12, 0.1]
    out.append(item('gm_crowbar', 'Crowbar', [-85.6, LOFT + 0.62, -92.0], [
        deco('Bar', [0, 0.02, 0], [0.03, 0.4, 0.03], crowbar, rot=[0, 0, 90], prim='cylinder',
             emission=glow(crowbar)),
        deco('Hook', [0.42, 0.06, 0], [0.03, 0.07, 0.03], crowbar, rot=[0, 0, 30], prim='cylinder')],
        [0.9, 0.1, 0.12], 25, comment='In the loft, on the hay.'))
    out.append(item('gm_wrench01', 'wrench01', [-95.2, U + 0.91, -92.55], [
        deco('Handle', [0, 0.01, 0], [0.2, 0.02, 0.035], grey, emission=glow(grey, 0.2)),
        deco('Jaw', [0.12, 0.01, 0], [0.06, 0.02, 0.06], grey, prim='cylinder')],
        [0.3, 0.06, 0.1], -15, comment='In the upstairs corridor, on the chest of drawers.'))
    out.append(item('gm_knife', 'Knife', [-114.3, 0.9, -84.6], [
        deco('Handle', [-0.05, 0.01, 0], [0.08, 0.02, 0.025], [0.07, 0.07, 0.07]),
        deco('Blade', [0.06, 0.008, 0], [0.14, 0.006, 0.03], grey, emission=glow(grey, 0.2))],
        [0.26, 0.05, 0.08], 40, comment='No use in the house; the grounds have meat to cut.'))
    out.append(item('gm_canoe_paddle', 'canoePaddle', [-93.6, 0.0, -87.3], [
        deco('Shaft', [0, 0.6, 0], [0.04, 0.6, 0.04], wood, prim='cylinder'),
        deco('Blade', [0, 1.35, 0], [0.18, 0.4, 0.03], [0.7, 0.5, 0.28])],
        [0.22, 1.6, 0.1], rot=[0, 90, -8], comment='Leaning in the barn: a paddle with no river.'))
    out.append(item('gm_map', 'map', [-107.6, 0.7, -91.6], [
        deco('Sheet', [0, 0.005, 0], [0.3, 0.01, 0.22], [0.76, 0.7, 0.52], emission=[0.08, 0.07, 0.05]),
        deco('Route', [0.02, 0.011, 0.01], [0.2, 0.003, 0.015], [0.7, 0.12, 0.1])],
        [0.32, 0.05, 0.24], 10, comment='A map of the grounds, on a pantry shelf.'))
    out.append(item('gm_meat', 'meat', [-115.2, 0.9, -84.55], [
        deco('Piece', [0, 0.07, 0], [0.22, 0.13, 0.16], [0.5, 0.1, 0.1], prim='sphere'),
        deco('Bone', [0.1, 0.07, 0], [0.03, 0.08, 0.03], [0.92, 0.88, 0.8], rot=[0, 0, 90],
             prim='cylinder')],
        [0.3, 0.15, 0.2], comment='Raw meat on the counter.'))
    pistol = [0.95, 0.78, 0.1]
    out.append(item('gm_Pistol', 'Pistol', [-100.6, 0.92, -88.0], [
        deco('Body', [0, 0.04, 0.02], [0.06, 0.06, 0.2], pistol, emission=glow(pistol)),
        deco('Grip', [0, 0.02, -0.08], [0.05, 0.1, 0.05], [0.07, 0.07, 0.07], rot=[-70, 0, 0]),
        deco('Tip', [0, 0.04, 0.13], [0.04, 0.03, 0.03], [0.07, 0.07, 0.07],
             emission=[0.2, 0.4, 1.0])],
        [0.12, 0.1, 0.3], 90, comment='The stun gun: below the floor until the bench assembles it.'))
    # The sawn plank: on the sawhorses, switched off by the board above it until it is sawn.
    boards = []
    for i, dz in enumerate([-0.4, 0.0, 0.4]):
        boards.append(deco('Board%d' % i, [0, 0.03, dz], [2.6, 0.05, 0.38],
                           [0.6, 0.44, 0.26], emission=[0.08, 0.06, 0.03]))
    boards.append(deco('BattenA', [-1.0, 0.065, 0], [0.12, 0.025, 1.2], [0.5, 0.36, 0.2]))
    boards.append(deco('BattenB', [1.0, 0.065, 0], [0.12, 0.025, 1.2], [0.5, 0.36, 0.2]))
    out.append(item('gm_wood', 'WoodGM', [-80.0, 0.78, -86.3], boards, [2.6, 0.1, 1.2],
                    comment='The plank for the broken floor.'))
    return group('Items', out, comment='The 21 world objects of the hand, all active at start.')


# ---------------------------------------------------------------------------------------------
MARKERS = {
    'GreenKey': [('kids\' toy chest', [-107.2, U + 0.8, -99.2]),
                 ('barn hay', [-91.5, 0.6, -85.0]),
                 ('pantry shelf', [-106.35, 1.28, -90.5])],
    'RedKey': [('old room dresser', [-111.0, U + 0.9, -84.5]),
               ('living room sideboard', [-108.5, 0.9, -92.4]),
               ('loft crate', [-85.0, LOFT + 0.8, -85.2])],
    'SpawnScrewdriver': [('workshop bench', [-76.7, 0.92, -86.0]),
                         ('bathroom sink', [-108.6, U + 0.88, -88.15]),
                         ('back hall bench', [-95.2, 0.46, -92.5])],
    'Kusachki': [('sewing table', [-97.5, U + 0.78, -86.0]),
                 ('storage boxes', [-99.2, U + 0.8, -94.3]),
                 ('porch table', [-109.4, 0.76, -102.9])],
    'SpawnWheel': [('barn cart', [-86.5, 0, -95.6]),
                   ('porch corner', [-105.0, 0, -101.0]),
                   ('basement corner', [-104.5, B, -85.0])],
}


def markers():
    out = []
    for tag, spots in MARKERS.items():
        for i, (where, p) in enumerate(spots):
            out.append(obj('Spawn%s%d' % (tag, i), p, tag=tag, comment=where))
    return group('SpawnMarkers', out, comment='Where the five random items may lie; the level '
                 'start picks one per set and removes them all.')


# ---------------------------------------------------------------------------------------------
def plain_door(name, hinge, yaw, angle, lock_key=None, typeGO='door', color=(0.26, 0.17, 0.1),
               comment=None):
    f = {'Lock': bool(lock_key), 'LockNameKey': lock_key or '', 'Open': False, 'Angle': angle,
         'typeGO': typeGO}
    return door(name, hinge, yaw, color=color, comps=cs(comp(name, 'Door', **f)), comment=comment)


def doors():
    d = []
    d.append(plain_door('DoorFront', [-111.2, G, -100], 0, 90, comment='Living room to the porch.'))
    d.append(plain_door('DoorBackHall', [-100, G, -94.2], -90, 90))
    d.append(plain_door('DoorGreen', [-104.2, G, -92], 0, -90, 'KeyGreen',
                        color=(0.1, 0.3, 0.12), comment='The study: safe and workbench.'))
    d.append(plain_door('DoorRed', [-99.4, G, -92], 0, -90, 'KeyRed', color=(0.4, 0.06, 0.05),
                        comment='The stairs down to the basement.'))
    d.append(plain_door('DoorPantry', [-109, G, -90.6], -90, 90))
    d.append(plain_door('DoorBarn', [-94, G, -95.2], -90, 90, typeGO='barn',
                        color=(0.22, 0.15, 0.09)))
    d.append(plain_door('DoorWorkshop', [-84, G, -86.8], -90, 90, typeGO='barn',
                        color=(0.22, 0.15, 0.09)))
    d.append(plain_door('DoorKids', [-110.5, U, -93], 0, 90))
    d.append(plain_door('DoorStorage', [-98.2, U, -93], 0, 90))
    d.append(plain_door('DoorBath', [-108.2, U, -91], 0, -90, color=(0.4, 0.4, 0.38)))
    d.append(plain_door('DoorOldRoom', [-113.2, U, -91], 0, -90))
    d.append(plain_door('DoorSewing', [-98.2, U, -91], 0, -90))
    # The code door: the keypad beside it says when it opens.
    d.append(door('DoorCodeGarage', [-84, G, -99.2], -90, color=(0.3, 0.31, 0.33),
                  knob=(0.2, 0.2, 0.2),
                  comps=cs(comp('DoorCodeGarage', 'DoorCode', Open=False, Angle=90)),
                  comment='Opens once the keypad has the code.'))
    return group('Doors', d, comment='Doors swing about their origin (the hinge); not static, so '
                 'the navmesh runs through them and enemies bump them open.')


# ---------------------------------------------------------------------------------------------
def living_room():
    p = []
    p.append(P('Fireplace', 'Fireplace', [-115.6, G, -94.5], 90))
    p.append(P('Armchair', 'ChairMainRoom', [-114.0, G, -96.4], 55))
    p.append(P('Sofa', 'Sofa', [-110.4, G, -92.65], 180))
    p.append(P('SmallTable', 'CoffeeTable', [-110.4, G, -94.0], 0))
    p.append(P('DiningTable', 'table45', [-111.5, G, -97.2], 0))
    for i, (x, z, yaw) in enumerate([(-112.1, -96.35, 180), (-110.9, -96.35, 180),
                                     (-112.1, -98.05, 0), (-110.9, -98.05, 0)]):
        p.append(P('Chair', 'DiningChair%d' % i, [x, G, z], yaw))
    p.append(P('Drawers', 'Sideboard', [-108.5, G, -92.35], 180))
    p.append(P('Wardrobe', 'WardrobeLR', [-107.2, G, -99.45], 0))
    p.append(block('Clock', [-106.45, 1.0, -93.2], [0.45, 2.0, 0.35], [0.16, 0.1, 0.06]))
    p.append(deco('ClockFace', [-106.66, 1.55, -93.2], [0.02, 0.3, 0.3], [0.7, 0.65, 0.5],
                  emission=[0.05, 0.04, 0.03]))
    p.append(deco('Rug', [-111.5, 0.005, -97.2], [3.2, 0.01, 2.4], [0.28, 0.08, 0.07]))
    p.append(deco('Plate', [-111.8, 0.79, -97.0], [0.22, 0.01, 0.22], [0.6, 0.6, 0.55],
                  prim='cylinder'))
    p.append(caption('SayingLR', 1, [-113.2, 1.75, -92.12], 0, 0.07, board=[1.4, 0.7, 0.02]))
    p.append(bulb('LampDining', [-111.5, 2.5, -97.2], WARM, 0.9, 6.5))
    p.append(light('FireGlow', [-115.0, 0.5, -94.5], [1.0, 0.42, 0.12], 1.2, 5.5))
    return group('LivingRoom', p)


def porch():
    p = []
    p.append(P('Pumpkin', 'pumpkin371', [-106.2, G, -102.8], 200))
    p.append(P('RockingChair', 'PorchRocker', [-107.9, G, -102.8], 10))
    p.append(P('SmallTable', 'PorchTable', [-109.4, G, -102.9], 0))
    # The woodpile and the chopping block with the axe in it
    for i in range(9):
        row, k = divmod(i, 3)
        p.append(deco('Log%d' % i, [-115.3 + k * 0.02, 0.13 + row * 0.24, -101.2 - k * 0.42 - row * 0.2],
                      [0.24, 0.5, 0.24], [0.3, 0.2, 0.12], rot=[0, 0, 90], prim='cylinder'))
    p.append(block('WoodpileBody', [-115.3, 0.4, -101.8], [0.55, 0.8, 1.6], [0.26, 0.18, 0.1]))
    p.append(block('ChoppingBlock', [-113.6, 0.25, -102.4], [0.5, 0.5, 0.5], [0.3, 0.2, 0.12],
                   prim='cylinder'))
    p.append(caption('SignFishing', 4, [-106.3, 1.9, -100.17], 0, 0.1, color=(0.75, 0.7, 0.55),
                     board=[0.7, 0.22, 0.02]))
    p.append(bulb('PorchLamp', [-110.0, 2.6, -101.0], COLD, 0.5, 6.0))
    # the screen door out, chained shut
    p.append(block('ScreenDoor', [-104.0, 1.1, -102.6], [0.07, 2.2, 1.0], [0.15, 0.11, 0.07]))
    p.append(deco('Chain', [-103.95, 1.1, -102.6], [0.04, 0.3, 0.5], [0.4, 0.4, 0.42]))
    return group('Porch', p)


def kitchen():
    p = []
    p.append(P('Counter', 'CounterW', [-114.8, G, -84.45], 180, ))
    p.append(P('Stove', 'Stove', [-113.4, G, -84.45], 180))
    p.append(P('Counter', 'CounterE', [-112.2, G, -84.45], 180))
    p.append(P('Fridge', 'kitchenFridge', [-109.75, G, -84.55], 180))
    p.append(P('SmallTable', 'KitchenTable', [-112.9, G, -88.4], 0))
    p.append(P('Chair', 'KitchenChair0', [-112.9, G, -87.7], 180))
    p.append(P('Chair', 'KitchenChair1', [-113.6, G, -89.1], 30))
    p.append(deco('Board', [-115.2, 0.905, -84.55], [0.4, 0.02, 0.3], [0.4, 0.3, 0.18]))
    p.append(deco('Blood', [-114.9, 0.902, -84.7], [0.3, 0.005, 0.2], [0.3, 0.03, 0.03]))
    p.append(bulb('LampKitchen', [-112.9, 2.5, -88.4], SICK, 0.75, 6.0))
    # the kitchen's motes spinning round its bulb
    motes = [deco('Mote%d' % i, [0.35 * math.cos(i * 2.1), 0.1 * i, 0.35 * math.sin(i * 2.1)],
                  [0.03, 0.03, 0.03], [1, 0.9, 0.6], prim='sphere', emission=[0.6, 0.5, 0.3])
             for i in range(3)]
    p.append(obj('FlareHolder', [-112.9, 2.35, -88.4], comps=cs(comp('FlareHolder', 'RotateFlareHolder')),
                 children=motes))
    return group('Kitchen', p)


def pantry():
    p = []
    p.append(P('Shelf', 'PantryShelfE', [-106.35, G, -90.5], -90, ))
    p.append(P('Shelf', 'PantryShelfE2', [-106.35, G, -88.0], -90))
    p.append(P('Shelf', 'PantryShelfS', [-107.6, G, -91.7], 0))
    jar = [[0.4, 0.3, 0.1], [0.25, 0.3, 0.12], [0.45, 0.12, 0.08]]
    for i in range(10):
        sx = -106.35
        z = -91.0 + (i % 5) * 0.22
        y = [0.11, 0.7, 1.28][i % 3] + 0.015
        if i % 3 == 2 and abs(z + 90.5) < 0.2:
            continue  # the green key's spot
        p.append(deco('Jar%d' % i, [sx, y + 0.09, z], [0.1, 0.09, 0.1], jar[i % 3], prim='cylinder'))
    p.append(bulb('LampPantry', [-107.5, 2.6, -89.0], WARM, 0.3, 4.0))
    return group('Pantry', p)


def study():
    p = []
    # The safe: a hollow steel box against the north wall, its door (the DoorSafe) in front.
    steel = [0.2, 0.21, 0.22]
    sx, sz = -104.6, -84.55
    for nm, c, s in [('SafeBack', [sx, 0.55, sz + 0.37], [1.0, 1.1, 0.06]),
                     ('SafeL', [sx - 0.47, 0.55, sz], [0.06, 1.1, 0.8]),
                     ('SafeR', [sx + 0.47, 0.55, sz], [0.06, 1.1, 0.8]),
                     ('SafeTop', [sx, 1.07, sz], [1.0, 0.06, 0.8]),
                     ('SafeBottom', [sx, 0.13, sz], [1.0, 0.26, 0.8])]:
        p.append(block(nm, c, s, steel))
    safe_door = obj('SafeDoor', [sx, 0.66, sz - 0.43], None, None,
                    cs(boxc([0.88, 0.8, 0.06]),
                       comp('SafeDoor', 'DoorSafe', Open=False, Angle=90)),
                    [deco('Plate', [0, 0, 0], [0.88, 0.8, 0.06], [0.24, 0.25, 0.27]),
                     deco('Dial', [0.15, 0.08, -0.04], [0.14, 0.02, 0.14], [0.6, 0.6, 0.55],
                          rot=[90, 0, 0], prim='cylinder', emission=[0.08, 0.08, 0.07]),
                     deco('Handle', [-0.2, -0.05, -0.05], [0.05, 0.25, 0.05], [0.5, 0.5, 0.48])],
                    comment='Opens with the screwdriver; slides 1.34 m along x when open.')
    p.append(safe_door)
    # The workbench where the stun gun is put together
    bench = obj('Workbench', [-100.6, G, -88.0], None, None,
                cs(boxc([0.8, 0.9, 2.0], [0, 0.45, 0]), comp('Workbench', 'warbench')),
                [deco('Top', [0, 0.88, 0], [0.8, 0.06, 2.0], [0.3, 0.22, 0.14]),
                 deco('Legs', [0, 0.43, 0], [0.7, 0.85, 1.9], [0.16, 0.1, 0.06]),
                 deco('Vise', [0, 0.97, 0.8], [0.12, 0.12, 0.2], [0.25, 0.3, 0.4]),
                 deco('Parts', [0.1, 0.93, -0.6], [0.2, 0.04, 0.3], [0.3, 0.3, 0.3])],
                static=True, comment='Two stun-gun parts make the gun appear here.')
    p.append(bench)
    p.append(caption('SignWorkbench', 3, [-100.15, 1.75, -88.0], 90, 0.14, color=(0.85, 0.75, 0.4),
                     board=[0.8, 0.25, 0.02]))
    p.append(P('Desk', 'Desk', [-103.0, G, -89.8], 0))
    p.append(P('Chair', 'DeskChair', [-103.0, G, -89.1], 180))
    p.append(P('Bookcase', 'Bookcase', [-105.7, G, -88.0], 90))
    p.append(caption('SayingStudy', 2, [-102.0, 1.7, -91.88], 180, 0.065, board=[1.5, 0.9, 0.02]))
    p.append(light('DeskLamp', [-103.3, 1.15, -89.7], [0.8, 0.9, 0.55], 0.85, 5.0))
    p.append(deco('DeskLampShade', [-103.3, 1.05, -89.7], [0.2, 0.12, 0.2], [0.1, 0.3, 0.12],
                  prim='cylinder', emission=[0.05, 0.15, 0.06]))
    p.append(deco('DeskLampStem', [-103.3, 0.88, -89.7], [0.02, 0.22, 0.02], [0.3, 0.3, 0.25],
                  prim='cylinder'))
    p.append(deco('DeskLampBase', [-103.3, 0.78, -89.7], [0.14, 0.02, 0.14], [0.3, 0.3, 0.25],
                  prim='cylinder'))
    return group('Study', p)


def stair_hall():
    p = []
    # The camera's red cable ends here, in a junction box by the back-hall door.
    p.append(deco('JunctionBox', [-100.14, 1.35, -99.3], [0.08, 0.3, 0.25], [0.3, 0.3, 0.28]))
    red = [0.75, 0.05, 0.04]
    cable = obj('CameraCable', [-100.2, 1.05, -99.3], None, None,
                cs(boxc([0.1, 0.45, 0.22]), comp('CameraCable', 'RedCabel')),
                [deco('Loop', [0, 0, 0], [0.04, 0.2, 0.04], red, prim='cylinder',
                      emission=glow(red, 0.5)),
                 deco('Bend', [0, -0.2, 0.05], [0.04, 0.04, 0.12], red, emission=glow(red, 0.5))],
                comment='Cut with the wire cutters: the security camera goes blind.')
    p.append(cable)
    p.append(deco('CableUp', [-100.13, 2.25, -99.3], [0.03, 1.5, 0.03], red, emission=glow(red, 0.3)))
    p.append(bulb('LampStairs', [-103.0, 2.7, -95.5], WARM, 0.6, 6.5))
    # Shelter under the stairs: the enemies cannot get in.
    p.append(trigger_volume('SafeZoneCrawl', [-105.05, 0.6, -99.1], [1.4, 1.2, 1.3],
                            cs(comp('SafeZoneCrawl', 'HelpSafeZona'))))
    p.append(P('Chair', 'HallChair', [-105.3, G, -93.0], 150))
    return group('StairHall', p)


def back_hall():
    p = []
    p.append(P('Wardrobe', 'WardrobeBH', [-96.8, G, -99.45], 0))
    p.append(deco('HookBoard', [-99.88, 1.5, -97.9], [0.04, 0.25, 0.6], [0.25, 0.17, 0.1]))
    p.append(block('ShoeBench', [-95.2, 0.22, -92.5], [1.0, 0.44, 0.4], [0.24, 0.16, 0.1]))
    for i, z in enumerate([-92.9, -92.7]):
        p.append(deco('Boot%d' % i, [-95.6 + 0.2 * i, 0.08, -93.0], [0.12, 0.16, 0.28],
                      [0.08, 0.07, 0.06]))
    p.append(bulb('LampBackHall', [-97.0, 2.7, -96.0], WARM, 0.55, 6.5))
    # the cable on its way from the camera to the junction box in the stair hall
    red = [0.75, 0.05, 0.04]
    p.append(deco('CableBH1', [-97.05, 2.95, -99.3], [5.7, 0.03, 0.03], red, emission=glow(red, 0.3)))
    p.append(deco('CableBH2', [-94.2, 2.95, -98.85], [0.03, 0.03, 0.9], red, emission=glow(red, 0.3)))
    return group('BackHall', p)


def garage_hall():
    p = []
    p.append(obj('PosGrandPA', [-92.6, G, -98.35], comment='The grandpa\'s post.'))
    # The broken floor: a pit from x -88.6 to -86.6 across the hall; a ramp of rubble on the near
    # side lets a fallen player out, the far side is a sheer 1 m face.
    pit = []
    z0, z1 = -99.85, -96.95
    pit.append(block('PitFloor', [-87.0, -1.05, (z0 + z1) / 2], [0.8, 0.1, z1 - z0], [0.12, 0.1, 0.08]))
    ang = math.degrees(math.atan2(1.0, 1.2))
    pit.append(block('PitRamp', [-88.0, -0.52, (z0 + z1) / 2], [1.56, 0.12, z1 - z0],
                     [0.16, 0.12, 0.09], rot=[0, 0, -ang]))
    pit.append(block('PitFill', [-88.4, -0.7, (z0 + z1) / 2], [0.4, 0.6, z1 - z0], [0.12, 0.1, 0.08]))
    pit.append(block('PitSideS', [-87.6, -0.55, -99.9], [2.0, 1.1, 0.1], [0.14, 0.11, 0.08]))
    pit.append(block('PitSideN', [-87.6, -0.55, -96.9], [2.0, 1.1, 0.1], [0.14, 0.11, 0.08]))
    for i in range(5):
        pit.append(deco('Splinter%d' % i, [-88.55 + (i % 2) * 1.9, -0.02, -99.6 + i * 0.6],
                        [0.25, 0.04, 0.09], [0.32, 0.22, 0.12], rot=[0, 20 * i, 6]))
    # The far face of the pit is where the plank goes (ActionWood); the plank itself lies ready.
    pit.append(block('PitFarFace', [-86.55, -0.65, (z0 + z1) / 2], [0.1, 0.7, z1 - z0], [0.12, 0.1, 0.08]))
    pit.append(obj('BrokenFloor', [-86.575, -0.15, (z0 + z1) / 2], None, [0.15, 0.3, z1 - z0],
                   cs(mr('cube', [0.42, 0.29, 0.15], [0.06, 0.04, 0.02]), boxc(),
                      comp('BrokenFloor', 'ActionWood')), static=True,
                   comment='The broken board ends across the pit: tap them with the plank in hand.'))
    planks = [deco('Board%d' % i, [0, 0.03, dz], [2.6, 0.05, 0.38], [0.6, 0.44, 0.26])
              for i, dz in enumerate([-0.4, 0.0, 0.4])]
    pit.append(obj('set_wood', [-87.6, G, -98.4], None, None, [boxc([2.6, 0.06, 1.2], [0, 0.03, 0])],
                   planks, static=True, comment='The plank across the pit, off until laid.'))
    p.append(group('BrokenFloorPit', pit))
    p.append(trigger_volume('HintFloor', [-89.7, 1.2, -98.4], [1.6, 2.4, 2.9],
                            cs(comp('HintFloor', 'HelpDiraPol'))))
    p.append(trigger_volume('CameraZoneHall', [-89.0, 1.5, -98.4], [9.8, 3.0, 2.9],
                            cs(comp('CameraZoneHall', 'Zone1'))))
    # The security camera over the code door, and its red cable along the ceiling
    red = [0.75, 0.05, 0.04]
    cam = [deco('Body', [0, 0, 0], [0.3, 0.16, 0.16], [0.2, 0.2, 0.21]),
           deco('Lens', [-0.17, 0, 0], [0.04, 0.1, 0.1], [0.05, 0.05, 0.08], emission=[0.05, 0.08, 0.12]),
           deco('Led', [-0.12, 0.09, 0.05], [0.03, 0.03, 0.03], red, prim='sphere', emission=[0.9, 0.05, 0.03]),
           deco('Arm', [0.12, 0.1, 0], [0.06, 0.2, 0.06], [0.2, 0.2, 0.21])]
    p.append(obj('SecurityCamera', [-84.5, 2.75, -97.2], [0, -15, -20], children=cam))
    p.append(deco('CableGH', [-89.3, 2.95, -97.0], [10.0, 0.03, 0.03], red, emission=glow(red, 0.3)))
    # Keypad beside the code door: ten keys facing west, lamps above.
    pad = [deco('Plate', [0.02, 0, 0], [0.02, 0.56, 0.4], [0.12, 0.12, 0.13])]
    keys = []
    layout = {'1': (0, 0), '2': (0, 1), '3': (0, 2), '4': (1, 0), '5': (1, 1), '6': (1, 2),
              '7': (2, 0), '8': (2, 1), '9': (2, 2), '0': (3, 1)}
    base = [-84.2, 1.32, -97.37]
    for digit, (row, colm) in layout.items():
        pos = [base[0], base[1] + 0.15 - row * 0.1, base[2] + 0.1 - colm * 0.1]
        name = 'CodeKey' + digit
        label = text('Label', [-0.018, 0, 0], 90, digit, 0.05, (0.9, 0.9, 0.85))
        keys.append(obj(name, pos, None, None,
                        cs(boxc([0.03, 0.085, 0.085]), comp(name, 'CODE', NameB=digit)),
                        [deco('Cap', [0, 0, 0], [0.03, 0.08, 0.08], [0.3, 0.3, 0.32]), label]))
    p.append(group('Keypad', pad + keys, pos=None))
    p[-1]['children'][0]['position'] = [-84.19, 1.32, -97.37]
    p.append(deco('CodeColorRed', [-84.19, 1.66, -97.3], [0.04, 0.04, 0.04], [0.9, 0.1, 0.05],
                  prim='sphere', emission=[0.9, 0.05, 0.02]))
    p.append(deco('CodeColorGreen', [-84.19, 1.66, -97.44], [0.04, 0.04, 0.04], [0.1, 0.9, 0.2],
                  prim='sphere', emission=[0.05, 0.9, 0.15]))
    p.append(bulb('LampGarageHall', [-89.6, 2.75, -98.4], [1.0, 0.8, 0.55], 1.0, 8.0,
                  extra=cs(comp('LampGarageHall', 'LightChange'))))
    p.append(light('CodeDoorGlow', [-85.0, 2.0, -98.4], COLD, 0.3, 4.0))
    return group('GarageHall', p)


def garage():
    p = []
    body = [0.2, 0.24, 0.28]
    car_parts = [
        deco('Chassis', [0, 0.65, 0], [1.8, 0.55, 4.2], body, emission=[0.02, 0.025, 0.03]),
        deco('Cabin', [0, 1.2, -0.35], [1.6, 0.6, 2.1], body),
        deco('Windscreen', [0, 1.2, 0.72], [1.5, 0.5, 0.03], [0.05, 0.07, 0.1], rot=[-30, 0, 0]),
        deco('SideGlassL', [-0.805, 1.22, -0.35], [0.02, 0.42, 1.9], [0.05, 0.07, 0.1]),
        deco('SideGlassR', [0.805, 1.22, -0.35], [0.02, 0.42, 1.9], [0.05, 0.07, 0.1]),
        deco('LampL', [-0.6, 0.72, 2.11], [0.3, 0.14, 0.02], [0.7, 0.7, 0.6], emission=[0.15, 0.15, 0.12]),
        deco('LampR', [0.6, 0.72, 2.11], [0.3, 0.14, 0.02], [0.7, 0.7, 0.6], emission=[0.15, 0.15, 0.12]),
        deco('Bumper', [0, 0.45, 2.14], [1.8, 0.12, 0.08], [0.3, 0.3, 0.3]),
        deco('JackL', [-0.7, 0.2, 1.35], [0.25, 0.4, 0.25], [0.5, 0.12, 0.08]),
        deco('JackR', [0.7, 0.2, 1.35], [0.25, 0.4, 0.25], [0.5, 0.12, 0.08])]
    for nm, x, z in [('RearWheelL', -0.92, -1.35), ('RearWheelR', 0.92, -1.35)]:
        car_parts.append(deco(nm, [x, 0.36, z], [0.7, 0.11, 0.7], [0.06, 0.06, 0.06],
                              rot=[0, 0, 90], prim='cylinder'))
    for nm, x in [('NormalCar1_FrontLeftWheel', -0.92), ('NormalCar1_FrontRightWheel', 0.92)]:
        car_parts.append(obj(nm, [x, 0.36, 1.35], children=[
            deco('Tyre', [0, 0, 0], [0.7, 0.11, 0.7], [0.06, 0.06, 0.06], rot=[0, 0, 90], prim='cylinder'),
            deco('Rim', [0, 0, 0], [0.42, 0.115, 0.42], [0.62, 0.62, 0.6], rot=[0, 0, 90],
                 prim='cylinder')]))
    car = obj('Car', [-78.0, G, -94.0], [0, 90, 0], None,
              cs(boxc([1.9, 1.6, 4.3], [0, 0.8, 0]), {'type': 'NavMeshModifier', 'mode': 2},
                 comp('Car', 'ActionCar')), car_parts,
              static=True, comment='Two front wheels, petrol and the key, then away.')
    p.append(car)
    p.append(trigger_volume('HintCar', [-81.6, 1.2, -94.0], [2.0, 2.4, 11.6],
                            cs(comp('HintCar', 'HelpCar'))))
    p.append(trigger_volume('CameraZoneGarage', [-78.0, 1.5, -94.0], [11.6, 3.0, 11.6],
                            cs(comp('CameraZoneGarage', 'Zone2'))))
    # the roller door the car will leave by
    p.append(block('RollerDoor', [-72.2, 1.4, -94.0], [0.08, 2.8, 4.0], [0.25, 0.26, 0.27]))
    for i in range(6):
        p.append(deco('RollerRib%d' % i, [-72.26, 0.3 + i * 0.45, -94.0], [0.02, 0.05, 4.0],
                      [0.18, 0.18, 0.19]))
    p.append(P('Shelf', 'GarageShelf', [-74.0, G, -88.4], 180))
    for i in range(4):
        p.append(block('Tyre%d' % i, [-82.8, 0.12 + i * 0.24, -89.2], [0.7, 0.22, 0.7],
                       [0.06, 0.06, 0.06], prim='cylinder'))
    p.append(P('Barrel', 'OilDrum', [-73.0, G, -99.2], 0))
    p.append(caption('SignVillage', 5, [-78.0, 2.1, -88.12], 0, 0.12, color=(0.9, 0.85, 0.7),
                     board=[1.3, 0.45, 0.02]))
    p.append(bulb('TubeGarage', [-78.0, 3.4, -94.0], [0.8, 0.9, 1.0], 0.8, 10.0, cord=False))
    return group('Garage', p)


def barn():
    p = []
    # The ladder to the loft: foot by (-89.54, -90.31), leaning east onto the loft's edge.
    lad = [deco('RailS', [0, 3.05, -0.27], [0.06, 6.1, 0.06], [0.32, 0.22, 0.12]),
           deco('RailN', [0, 3.05, 0.27], [0.06, 6.1, 0.06], [0.32, 0.22, 0.12])]
    for i in range(20):
        lad.append(deco('Rung%02d' % i, [0, 0.3 + i * 0.3, 0], [0.05, 0.05, 0.54], [0.36, 0.25, 0.14]))
    p.append(obj('Ladder', [-88.9, G, -90.31], [0, 0, -8.4], None,
                 cs(boxc([0.12, 6.1, 0.62], [0, 3.05, 0]), comp('Ladder', 'ladder')), lad,
                 static=True, comment='Tap from the floor: the climb ends at tp_ladder.'))
    # The loft at y 6 over the east part, with a railing broken by the ladder's gap
    p += slab('LoftFloor', -88.0, -84.15, -96.7, -84.15, LOFT, [0.25, 0.18, 0.11])
    p.append(block('LoftRailS', [-87.95, LOFT + 0.5, -93.8], [0.08, 1.0, 5.8], [0.3, 0.2, 0.12]))
    p.append(block('LoftRailN', [-87.95, LOFT + 0.5, -87.4], [0.08, 1.0, 4.5], [0.3, 0.2, 0.12]))
    for i, z in enumerate([-95.5, -93.0, -87.0, -85.0]):
        p.append(block('LoftPost%d' % i, [-88.0, LOFT / 2, z], [0.2, LOFT, 0.2], [0.22, 0.15, 0.09]))
    p.append(obj('tp_ladder', [-87.0, LOFT + 1.0, -90.31], comment='Where the climb puts the player.'))
    # loft contents
    p.append(P('HayBale', 'LoftHay0', [-85.6, LOFT, -92.0], 0))
    p.append(P('HayBale', 'LoftHay1', [-84.8, LOFT, -95.8], 90))
    p.append(P('HayBale', 'LoftHay2', [-85.5, LOFT, -88.8], 0))
    p.append(P('Crate', 'LoftCrate', [-85.0, LOFT, -85.2], 0))
    radio = obj('Radio', [-84.8, LOFT + 0.6, -89.0], [0, -90, 0], None,
                cs(boxc([0.4, 0.26, 0.2], [0, 0.13, 0]),
                   {'type': 'AudioSource', 'clip': 'radio', 'loop': True, 'playOnAwake': True,
                    'volume': 0, 'spatialBlend': 1, 'minDistance': 1.5, 'maxDistance': 14,
                    'rolloffMode': 'linear'},
                   comp('Radio', 'RadioAchiv')),
                [deco('Case', [0, 0.13, 0], [0.4, 0.26, 0.2], [0.35, 0.22, 0.12]),
                 deco('Dial', [0.1, 0.14, 0.101], [0.1, 0.1, 0.01], [0.8, 0.7, 0.4],
                      emission=[0.3, 0.2, 0.05]),
                 deco('Grille', [-0.08, 0.13, 0.101], [0.18, 0.18, 0.01], [0.15, 0.1, 0.06])],
                comment='Switch it on for an old waltz.')
    p.append(radio)
    p.append(light('LoftLantern', [-85.6, LOFT + 1.2, -90.0], WARM, 0.6, 6.0))
    p.append(deco('LanternGlass', [-85.6, LOFT + 1.1, -90.0], [0.12, 0.1, 0.12], [0.9, 0.7, 0.4],
                  prim='cylinder', emission=[0.7, 0.45, 0.2]))
    # ground floor of the barn
    p.append(P('HayBale', 'BarnHay0', [-91.5, G, -85.0], 0))
    p.append(P('HayBale', 'BarnHay1', [-92.9, G, -85.0], 0))
    p.append(P('HayBale', 'BarnHay2', [-92.2, 0.6, -85.0], 10))
    p.append(P('Barrel', 'BarnBarrel', [-93.3, G, -91.0], 0))
    p.append(P('Locker', 'LockerBarn', [-93.5, G, -88.6], 90))
    # the cart
    p.append(block('Cart', [-86.5, 0.7, -94.2], [1.3, 0.5, 2.0], [0.26, 0.18, 0.1]))
    p.append(deco('CartWheel', [-85.8, 0.45, -94.2], [0.9, 0.05, 0.9], [0.2, 0.14, 0.08],
                  rot=[0, 0, 90], prim='cylinder'))
    # the crates and the barrel that the axe breaks; the jerrycan is in the first crate
    def crate(name, cls, pos, s=0.9):
        return obj(name, pos, None, None, cs(boxc([s, s, s], [0, s / 2, 0]), comp(name, cls)),
                   [deco('Box', [0, s / 2, 0], [s, s, s], [0.72, 0.5, 0.22]),
                    deco('Slat', [0, s / 2, s / 2 + 0.005], [s, 0.1, 0.01], [0.85, 0.72, 0.42]),
                    deco('SlatV', [s / 2 + 0.005, s / 2, 0], [0.01, 0.1, s], [0.85, 0.72, 0.42])])
    p.append(crate('CrateJerrycan', 'ActionBox', [-92.6, G, -96.2]))
    p.append(crate('CrateB', 'ActionBox', [-91.6, G, -96.2]))
    bar = obj('BarrelAxe', [-90.5, G, -96.25], None, None,
              cs(boxc([0.65, 0.95, 0.65], [0, 0.475, 0]), comp('BarrelAxe', 'ActionBochka')),
              [deco('Body', [0, 0.475, 0], [0.65, 0.95, 0.65], [0.32, 0.2, 0.1], prim='cylinder')])
    p.append(bar)
    p.append(light('BarnMoon', [-90.5, 4.4, -84.8], COLD, 0.65, 11.0))
    p.append(bulb('BarnLamp', [-90.5, 3.2, -92.5], WARM, 0.55, 7.0))
    return group('Barn', p)


def workshop():
    p = []
    p.append(block('ToolWall', [-80.5, 1.5, -84.2], [3.0, 1.4, 0.04], [0.35, 0.3, 0.22]))
    for i, (x, h) in enumerate([(-81.5, 0.3), (-81.1, 0.45), (-79.8, 0.35), (-79.4, 0.25)]):
        p.append(deco('Tool%d' % i, [x, 1.5, -84.24], [0.05, h, 0.03], [0.3, 0.3, 0.32]))
    for i, x in enumerate([-81.1, -78.9]):
        p.append(block('Sawhorse%d' % i, [x, 0.37, -86.3], [0.2, 0.74, 1.1], [0.35, 0.25, 0.14]))
    # The board to be sawn; sawing it leaves the plank gm_wood in its place.
    bd = [deco('Board%d' % i, [0, 0.04, dz], [3.3, 0.06, 0.42], [0.42, 0.3, 0.17])
          for i, dz in enumerate([-0.43, 0.0, 0.43])]
    bd.append(deco('Mark', [1.32, 0.075, 0], [0.02, 0.005, 1.3], [0.9, 0.9, 0.85],
                   emission=[0.4, 0.4, 0.38]))
    p.append(obj('Wood', [-80.0, 0.77, -86.3], None, None,
                 cs(boxc([3.3, 0.12, 1.32], [0, 0.05, 0]), comp('Wood', 'Wood')), bd,
                 comment='Too long to carry: saw it (the chalk line shows where).'))
    p.append(block('WorkTable', [-76.6, 0.45, -86.0], [0.7, 0.9, 1.8], [0.3, 0.22, 0.14]))
    p.append(bulb('LampWorkshop', [-80.0, 2.7, -86.0], WARM, 0.75, 7.0))
    return group('Workshop', p)


def basement():
    p = []
    p.append(P('Shelf', 'ToolShelf', [-100.5, B, -84.4], 180))
    for i, x in enumerate([-101.0, -100.0]):
        p.append(deco('Jar%d' % i, [x, B + 1.33, -84.4], [0.12, 0.1, 0.12], [0.3, 0.32, 0.2],
                      prim='cylinder'))
    # The cupboard with two screwed-on panels (Dver, Dver2)
    wd = [0.22, 0.16, 0.1]
    cx, cz = -105.65, -88.0
    for nm, c, s in [('CupBack', [cx - 0.22, B + 0.6, cz], [0.06, 1.2, 1.7]),
                     ('CupTop', [cx, B + 1.17, cz], [0.5, 0.06, 1.7]),
                     ('CupBottom', [cx, B + 0.03, cz], [0.5, 0.06, 1.7]),
                     ('CupSideS', [cx, B + 0.6, cz - 0.82], [0.5, 1.2, 0.06]),
                     ('CupSideN', [cx, B + 0.6, cz + 0.82], [0.5, 1.2, 0.06]),
                     ('CupMid', [cx, B + 0.6, cz], [0.5, 1.2, 0.06])]:
        p.append(block(nm, c, s, wd))
    for name, screw_cls, zc in [('Dver', 'screwObject3', cz - 0.41), ('Dver2', 'screwObject4', cz + 0.41)]:
        p.append(obj(name, [cx + 0.27, B + 0.6, zc], None, [0.04, 1.1, 0.74],
                     [mr('cube', [0.3, 0.22, 0.14]), boxc()],
                     comment='A panel held by four screws.'))
        for k, (dy, dz) in enumerate([(-0.45, -0.29), (-0.45, 0.29), (0.45, -0.29), (0.45, 0.29)]):
            sn = '%sScrew%d' % (name, k)
            p.append(obj(sn, [cx + 0.3, B + 0.6 + dy, zc + dz], None, None,
                         cs(boxc([0.05, 0.09, 0.09]), comp(sn, screw_cls)),
                         [deco('Head', [0, 0, 0], [0.05, 0.012, 0.05], [0.7, 0.7, 0.65],
                               rot=[0, 0, 90], prim='cylinder', emission=[0.2, 0.2, 0.18])]))
    p.append(block('Boiler', [-98.6, B + 0.9, -85.4], [1.0, 1.8, 1.0], [0.25, 0.22, 0.2], prim='cylinder'))
    p.append(deco('BoilerGlow', [-98.6, B + 0.45, -85.91], [0.3, 0.15, 0.02], [0.9, 0.3, 0.05],
                  emission=[0.8, 0.2, 0.02]))
    p.append(light('BoilerLight', [-98.6, B + 0.5, -86.3], [1.0, 0.35, 0.08], 0.8, 4.0))
    p.append(P('Locker', 'LockerBasement', [-102.6, B, -91.45], 0))
    p.append(P('Chair', 'BasementChair', [-102.0, B, -87.5], 200))
    for i in range(3):
        p.append(deco('Rope%d' % i, [-102.0, B + 0.6 + 0.1 * i, -87.5], [0.5, 0.02, 0.5],
                      [0.45, 0.38, 0.22], prim='cylinder'))
    # The grate at the foot of the stairs: origin 0.62 up so that, tipped over and lowered,
    # it lies on the floor.
    iron = [0.16, 0.16, 0.17]
    bars = [deco('FrameTop', [0, 1.55, 0], [1.2, 0.06, 0.06], iron),
            deco('FrameBottom', [0, -0.59, 0], [1.2, 0.06, 0.06], iron),
            deco('FrameL', [-0.58, 0.48, 0], [0.06, 2.2, 0.06], iron),
            deco('FrameR', [0.58, 0.48, 0], [0.06, 2.2, 0.06], iron)]
    for i in range(7):
        bars.append(deco('Bar%d' % i, [-0.42 + i * 0.14, 0.48, 0], [0.03, 2.15, 0.03], iron,
                         prim='cylinder'))
    p.append(obj('Reshetka', [-96.6, B + 0.62, -91.1], [0, 90, 0], None,
                 cs(boxc([1.2, 2.2, 0.08], [0, 0.48, 0]),
                    comp('Reshetka', 'DoorReshetka', Open=False, Angle=-90)),
                 bars, comment='Pry it open with the crowbar; it falls into the basement.'))
    p.append(bulb('LampBasement', [-101.5, B + 2.7, -88.0], SICK, 0.55, 8.0))
    p.append(bulb('LampBaseStairs', [-95.85, -0.5, -89.5], WARM, 0.35, 5.0))
    return group('Basement', p)


def stair_room():
    p = []
    p.append(deco('Washer', [-99.3, 0.45, -84.6], [0.6, 0.9, 0.6], [0.5, 0.5, 0.48]))
    p.append(bulb('LampStairRoom', [-97.5, 2.7, -86.0], COLD, 0.4, 6.0))
    return group('StairRoom', p)


# ---------------------------------------------------------------------------------------------
def corridor():
    p = []
    p.append(P('SideTable', 'sideTable_4', [-113.5, U, -92.65], 0))
    p.append(P('Drawers', 'CorridorDrawers', [-95.2, U, -92.65], 0))
    p.append(deco('OpenDrawer', [-95.2, U + 0.72, -92.3], [0.85, 0.18, 0.3], [0.2, 0.13, 0.08]))
    p.append(deco('Runner', [-105.0, U + 0.005, -92.0], [18.0, 0.01, 0.9], [0.25, 0.09, 0.08]))
    p.append(bulb('LampCorridorW', [-110.5, U + 2.55, -92.0], WARM, 0.45, 6.0))
    p.append(bulb('LampCorridorE', [-99.5, U + 2.55, -92.0], WARM, 0.45, 6.0))
    # the landing round the stairwell
    p.append(P('Chair', 'LandingChair', [-105.2, U, -94.0], 200))
    p.append(bulb('LampLanding', [-103.0, U + 2.55, -96.5], WARM, 0.4, 6.0))
    return group('Corridor', p)


def start_bedroom():
    p = []
    p.append(P('Bed', 'BedMaster', [-101.05, U, -86.5], -90))
    p.append(P('Nightstand', 'NightstandN', [-100.4, U, -85.0], -90))
    p.append(P('Nightstand', 'NightstandS', [-100.4, U, -88.0], -90))
    p.append(P('Wardrobe', 'WardrobeBedroom', [-105.55, U, -87.5], 90))
    p.append(trigger_volume('HintWardrobe', [-104.4, U + 1.0, -87.5], [1.6, 2.0, 2.2],
                            cs(comp('HintWardrobe', 'HelpShkaff'))))
    bench = block('Bench', [-102.6, U + 0.22, -86.5], [0.45, 0.44, 1.3], [0.2, 0.13, 0.08])
    p.append(bench)
    p.append(deco('benchCushion782q1', [-102.6, U + 0.48, -86.5], [0.4, 0.08, 1.2], [0.35, 0.1, 0.1]))
    p.append(light('BedsideLamp', [-100.4, U + 0.9, -85.0], WARM, 0.7, 4.5))
    p.append(deco('LampShade', [-100.4, U + 0.75, -85.0], [0.2, 0.2, 0.2], [0.7, 0.55, 0.35],
                  prim='cylinder', emission=[0.45, 0.3, 0.15]))
    return group('Bedroom', p)


def kids_room():
    p = []
    p.append(P('KidBed', 'KidBed0', [-115.2, U, -98.9], 0))
    p.append(P('KidBed', 'KidBed1', [-112.8, U, -98.9], 0))
    p.append(P('Wardrobe', 'WardrobeKids', [-106.5, U, -96.2], -90))
    p.append(P('Crate', 'ToyChest', [-107.2, U, -99.2], 0))
    # the rocking horse
    p.append(block('HorseBody', [-113.9, U + 0.6, -95.5], [0.25, 0.3, 0.8], [0.5, 0.3, 0.2]))
    p.append(deco('HorseHead', [-113.9, U + 0.95, -95.1], [0.2, 0.35, 0.2], [0.5, 0.3, 0.2]))
    p.append(deco('HorseRock', [-113.9, U + 0.1, -95.5], [0.3, 0.06, 1.1], [0.3, 0.2, 0.12]))
    p.append(caption('ScrawlKids', 6, [-112.0, U + 1.7, -93.12], 0, 0.22, color=(0.6, 0.05, 0.04)))
    p.append(light('KidsMoon', [-111.0, U + 2.1, -99.4], COLD, 0.45, 6.0))
    p.append(deco('NightLight', [-106.2, U + 0.3, -94.0], [0.06, 0.08, 0.06], [0.4, 0.6, 1.0],
                  prim='sphere', emission=[0.2, 0.35, 0.7]))
    return group('KidsRoom', p)


def storage():
    p = []
    for i, (x, z, s) in enumerate([(-99.2, -94.3, 0.8), (-99.3, -99.2, 0.9), (-98.4, -99.3, 0.7)]):
        p.append(P('Crate', 'StoreBox%d' % i, [x, U, z], 15 * i))
    p.append(block('SheetedChair', [-99.2, U + 0.6, -96.5], [0.8, 1.2, 0.8], [0.55, 0.53, 0.5]))
    p.append(block('SheetedFigure', [-96.8, U + 0.85, -94.0], [0.5, 1.7, 0.4], [0.6, 0.58, 0.55]))
    # The cracked wall that hides the closet (WallBreak): origin at its foot.
    crack = [0.12, 0.1, 0.09]
    wall = obj('WallCracked', [-96.0, U, -98.775], None, None,
               cs(boxc([0.2, 2.8, 2.15], [0, 1.4, 0]), comp('WallCracked', 'WallBreak')),
               [deco('Plaster', [0, 1.4, 0], [0.2, 2.8, 2.15], [0.3, 0.32, 0.28]),
                deco('Crack0', [-0.105, 1.6, -0.2], [0.01, 0.9, 0.03], crack, rot=[25, 0, 0]),
                deco('Crack1', [-0.105, 1.2, 0.3], [0.01, 0.7, 0.03], crack, rot=[-35, 0, 0]),
                deco('Crack2', [-0.105, 0.8, -0.05], [0.01, 0.5, 0.03], crack, rot=[60, 0, 0])],
               static=True, comment='Breaks with the hammer; the hidden closet is behind it.')
    p.append(wall)
    p.append(light('StoreMoon', [-97.4, U + 2.1, -99.4], COLD, 0.35, 5.0))
    # the hidden closet
    p.append(text('textcode', [-95.0, U + 1.6, -97.72], 0, '0000', 0.22, (0.65, 0.05, 0.04)))
    p.append(light('ClosetGlow', [-95.0, U + 1.0, -98.8], [0.8, 0.12, 0.06], 0.35, 2.6))
    return group('Storage', p)


def sewing_room():
    p = []
    p.append(block('SewingTable', [-97.5, U + 0.38, -86.0], [1.2, 0.76, 0.6], [0.26, 0.18, 0.1]))
    p.append(deco('SewingMachine', [-97.9, U + 0.88, -86.0], [0.4, 0.22, 0.2], [0.1, 0.1, 0.1]))
    p.append(block('Dummy', [-95.2, U + 0.8, -85.2], [0.45, 1.6, 0.35], [0.45, 0.4, 0.35],
                   prim='capsule'))
    p.append(P('Chair', 'SewingChair', [-97.5, U, -86.7], 180))
    p.append(bulb('LampSewing', [-97.0, U + 2.55, -87.5], WARM, 0.35, 5.5))
    return group('SewingRoom', p)


def old_room():
    p = []
    p.append(P('RockingChair', 'OldRocker', [-114.5, U, -87.5], 100))
    p.append(P('Drawers', 'OldDresser', [-111.0, U, -84.45], 180))
    p.append(P('Wardrobe', 'WardrobeOld', [-115.5, U, -85.0], 90))
    for i, x in enumerate([-112.8, -111.8]):
        p.append(deco('Portrait%d' % i, [x, U + 1.9, -90.88], [0.5, 0.65, 0.03], [0.15, 0.1, 0.07]))
        p.append(deco('Face%d' % i, [x, U + 1.95, -90.86], [0.22, 0.3, 0.01], [0.45, 0.38, 0.3]))
    p.append(caption('CaptionParents', 7, [-112.3, U + 1.4, -90.86], 180, 0.08))
    p.append(light('Candle', [-111.0, U + 1.2, -84.6], [1.0, 0.6, 0.3], 0.5, 4.5))
    p.append(deco('CandleFlame', [-111.0, U + 1.0, -84.5], [0.03, 0.05, 0.03], [1, 0.8, 0.4],
                  prim='sphere', emission=[1.0, 0.6, 0.2]))
    return group('OldRoom', p)


def bathroom():
    p = []
    # The duct casing along the east wall, its mouth behind the vent cover "Krishka".
    cas = [0.33, 0.35, 0.35]
    p.append(block('DuctWall', [-107.45, U + 0.675, -86.325], [0.1, 1.35, 4.35], cas))
    p.append(block('DuctTop', [-106.8, U + 1.3, -86.325], [1.4, 0.1, 4.35], cas))
    p.append(obj('Krishka', [-106.8, U + 0.625, -88.52], None, [1.2, 1.25, 0.04],
                 [mr('cube', [0.45, 0.47, 0.46]), boxc()],
                 comment='The vent cover, held by four screws.'))
    for i in range(5):
        p.append(deco('Louvre%d' % i, [-106.8, U + 0.25 + i * 0.2, -88.55], [1.0, 0.04, 0.02],
                      [0.2, 0.21, 0.21]))
    for k, (dx, dy) in enumerate([(-0.5, -0.52), (0.5, -0.52), (-0.5, 0.52), (0.5, 0.52)]):
        sn = 'VentScrew%d' % k
        p.append(obj(sn, [-106.8 + dx, U + 0.625 + dy, -88.56], None, None,
                     cs(boxc([0.09, 0.09, 0.05]), comp(sn, 'screwObject')),
                     [deco('Head', [0, 0, 0], [0.05, 0.012, 0.05], [0.7, 0.7, 0.65],
                           rot=[90, 0, 0], prim='cylinder', emission=[0.2, 0.2, 0.18])]))
    p.append(trigger_volume('Duct', [-106.8, U + 0.625, -87.0], [1.2, 1.25, 2.9],
                            cs(comp('Duct', 'Ventilyaciya'))))
    p.append(P('Bathtub', 'Bathtub', [-108.45, U, -85.2], 0))
    p.append(P('Toilet', 'Toilet', [-108.6, U, -89.7], 90))
    p.append(P('Sink', 'Sink', [-108.68, U, -88.0], 90))
    p.append(bulb('LampBath', [-107.5, U + 2.55, -88.6], COLD, 0.5, 5.5))
    return group('Bathroom', p)


# ---------------------------------------------------------------------------------------------
def pickups_misc():
    p = []
    # Energy drinks and batteries (stun-gun charges) and the two stun-gun parts.
    def can(name, pos):
        g = [0.2, 0.8, 0.3]
        return obj(name, pos, None, None, cs(boxc([0.12, 0.2, 0.12], [0, 0.1, 0]), comp(name, 'BankaEnergy')),
                   [deco('Can', [0, 0.08, 0], [0.07, 0.08, 0.07], g, prim='cylinder', emission=glow(g, 0.4))])

    def battery(name, pos):
        y = [0.9, 0.8, 0.1]
        return obj(name, pos, None, None, cs(boxc([0.14, 0.16, 0.14], [0, 0.08, 0]), comp(name, 'Battery')),
                   [deco('Cell', [0, 0.06, 0], [0.06, 0.06, 0.06], y, prim='cylinder', emission=glow(y, 0.4)),
                    deco('Cap', [0, 0.125, 0], [0.03, 0.01, 0.03], [0.6, 0.6, 0.6], prim='cylinder')])

    def part(name, pos, shape):
        y = [0.95, 0.78, 0.1]
        return obj(name, pos, None, None, cs(boxc([0.25, 0.14, 0.2], [0, 0.07, 0]), comp(name, 'PartPistol')),
                   [deco('Part', [0, 0.04, 0], shape, y, emission=glow(y, 0.4)),
                    deco('Wire', [0.06, 0.02, 0.03], [0.08, 0.01, 0.01], [0.2, 0.4, 0.9])])

    p.append(can('EnergyDrinkPantry', [-107.6, 1.28, -91.7]))
    p.append(can('EnergyDrinkCloset', [-95.4, U, -98.4]))
    p.append(can('EnergyDrinkCupboard', [-105.6, B + 0.06, -87.6]))
    p.append(battery('BatteryLoft', [-86.2, LOFT, -94.4]))
    p.append(battery('BatteryCupboard', [-105.6, B + 0.06, -88.4]))
    p.append(battery('BatterySewing', [-98.2, U + 0.76, -85.8]))
    p.append(part('StunPartLoft', [-85.0, LOFT, -87.2], [0.16, 0.06, 0.1]))
    p.append(part('StunPartCloset', [-94.8, U + 0.5, -99.2], [0.1, 0.08, 0.14]))
    p.append(block('ClosetCrate', [-94.8, U + 0.25, -99.2], [0.5, 0.5, 0.5], [0.3, 0.22, 0.13]))
    return group('Pickups', p, comment='Energy drinks, stun-gun charges and the stun gun\'s parts.')


def yard():
    p = []
    grass = [0.06, 0.08, 0.05]
    for nm, x0, x1, z0, z1 in [('YardS', -126, -66, -114, -103.5), ('YardN', -126, -66, -84, -74),
                               ('YardW', -126, -116, -103.5, -84), ('YardE', -72, -66, -103.5, -84),
                               ('YardSE', -104, -72, -103.5, -100), ('YardNE', -76, -72, -88, -84)]:
        p.append(block(nm, [(x0 + x1) / 2, -0.12, (z0 + z1) / 2], [x1 - x0, 0.2, z1 - z0], grass))
    for i, (x, z, h) in enumerate([(-120, -108, 7), (-112, -111, 6), (-100, -109, 8), (-88, -106, 6.5),
                                   (-121, -92, 7.5), (-121, -80, 6), (-108, -78, 8), (-92, -78, 7),
                                   (-80, -79, 6), (-69, -96, 7)]):
        p.append(block('Trunk%d' % i, [x, h / 2, z], [0.35, h, 0.35], [0.08, 0.06, 0.05], prim='cylinder'))
        p.append(deco('Crown%d' % i, [x, h, z], [3.0, 3.4, 3.0], [0.03, 0.05, 0.035], prim='sphere'))
    for i in range(12):
        x = -124 + i * 5
        p.append(deco('FencePost%d' % i, [x, 0.6, -112], [0.1, 1.2, 0.1], [0.15, 0.12, 0.09]))
    p.append(deco('FenceRail', [-96.5, 0.9, -112], [56, 0.08, 0.05], [0.15, 0.12, 0.09]))
    p.append(light('YardLamp', [-99.0, 4.0, -106.0], COLD, 0.6, 12.0))
    p.append(deco('YardLampHead', [-99.0, 4.05, -106.0], [0.25, 0.12, 0.25], [0.8, 0.85, 1.0],
                  emission=[0.5, 0.55, 0.7]))
    p.append(block('YardLampPole', [-99.0, 2.0, -106.0], [0.1, 4.0, 0.1], [0.1, 0.1, 0.1], prim='cylinder'))
    # the creature that walks the yard
    xiong = obj('Xiong', [-110.0, 0.45, -108.0], [0, 30, 0], None,
                cs({'type': 'CharacterController', 'height': 0.9, 'radius': 0.3, 'stepOffset': 0.3},
                   comp('Xiong', 'XiongMove')),
                [deco('Body', [0, 0, 0], [0.5, 0.45, 0.8], [0.04, 0.035, 0.03], prim='sphere'),
                 deco('Head', [0, 0.15, 0.42], [0.3, 0.3, 0.3], [0.04, 0.035, 0.03], prim='sphere'),
                 deco('EyeL', [-0.07, 0.2, 0.55], [0.04, 0.04, 0.02], [0.9, 0.8, 0.3], prim='sphere',
                      emission=[0.9, 0.7, 0.2]),
                 deco('EyeR', [0.07, 0.2, 0.55], [0.04, 0.04, 0.02], [0.9, 0.8, 0.3], prim='sphere',
                      emission=[0.9, 0.7, 0.2])],
                comment='Something small that keeps walking round the house.')
    p.append(xiong)
    grp = group('Yard', p, comment='Outside, seen through the windows; not part of the navmesh.')
    grp['components'] = [{'type': 'NavMeshModifier', 'mode': 3}]
    return grp


# ---------------------------------------------------------------------------------------------
SPAWN = [-103.0, U + 1.0, -87.5]


def player():
    """The shared player rig and HUD; the main camera clears to the fog's colour."""
    rig = obj('FPSController', SPAWN, [0, -90, 0], prefab='Player/FPSController')
    rig['children'] = [{'name': 'FirstPersonCharacter',
                        'components': [{'type': 'Camera', 'backgroundColor': col(FOG)}]}]
    return [rig, obj('Canvas', prefab='UI/HUD')]


def build():
    out = []
    out.append(obj('GameLoad', comps=cs(comp('GameLoad', 'GameLoad'))))
    out.append(obj('SpawnPoint', SPAWN, comment='Start and respawn: the bedroom upstairs.'))
    out += player()
    promo = obj('PromoStart', [-104.9, U, -95.8], [0, 0, 0], None,
                cs({'type': 'NavMeshAgent', 'speed': 0.9, 'acceleration': 4, 'angularSpeed': 90,
                    'radius': 0.3, 'height': 1.7},
                   comp('PromoStart', 'PromoStart')),
                [obj('PromoCamera', [0, 1.6, 0], [8, 0, 0], comps=[
                    {'type': 'Camera', 'enabled': True, 'depth': 2, 'fieldOfView': 58, 'nearClipPlane': 0.05,
                     'farClipPlane': 60, 'backgroundColor': col(FOG)}])],
                comment='The opening: staggering from the landing into the bedroom under the '
                        'letterbox, then the player takes over.')
    out.append(promo)
    out.append(obj('GrandMA', [-112.5, G, -86.8], [0, 180, 0], prefab='Enemies/GrandMA'))
    out.append(obj('GrandPA', [-92.6, G, -98.35], [0, -90, 0], prefab='Enemies/GrandPA'))
    for f in (doors, living_room, porch, kitchen, pantry, study, stair_hall, back_hall,
              garage_hall, garage, barn, workshop, basement, stair_room, corridor,
              start_bedroom, kids_room, storage, sewing_room, old_room, bathroom):
        out.append(f())
    out.append(items())
    out.append(pickups_misc())
    out.append(markers())
    out.append(yard())
    return out
