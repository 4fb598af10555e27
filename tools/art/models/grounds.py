# The grounds' pieces: the repeated prefabs of assets/resources/Level2/ (board fence, dock
# railing, yard lamp, night pine) on their own layouts like the furniture, and the yard's stumps,
# campfire and kennel, reeds and a hedge segment.
import math

from models._kit import Asset, CH2, box_collider
from models.furniture import from_prefab
from mesh import box, cylinder, sphere
from surface import material

LEVEL2 = 'assets/resources/Level2/'


def fence_boards(by_name):
    """The prefab's one board slab as upright boards with gaps, a little uneven."""
    pos, s, _ = by_name['Boards']
    m = material('wood', tint=(0.8, 0.72, 0.62), variant='fence')
    n = 22
    w = s[0] / n
    out = []
    for i in range(n):
        h = s[1] - 0.06 * ((i * 7) % 3)
        out.append(box((w * 0.9, h, s[2]), (pos[0] - s[0] / 2 + w * (i + 0.5), pos[1] - (s[1] - h) / 2, pos[2]),
                       material=m, bevel=0.006))
    return out


def lamp_glass(by_name):
    pos, s, _ = by_name['Lantern']
    glass = material('glass', variant='lantern', emission=(1.0, 0.66, 0.36))
    frame = material('rusty_metal', tint=(0.4, 0.4, 0.4), variant='frame')
    out = [box(s, pos, material=glass)]
    for dx in (-1, 1):
        for dz in (-1, 1):
            out.append(box((0.025, s[1], 0.025), (pos[0] + dx * s[0] / 2, pos[1], pos[2] + dz * s[2] / 2),
                           material=frame))
    return out


def pine():
    """The prefab's trunk, and three cones of needles where it has three balls."""
    bark = material('bark')
    needles = material('grass', tint=(0.45, 0.8, 0.55), variant='needles')
    parts = [cylinder(0.25, 4.0, (0, 2.0, 0), material=bark, segments=12, radius2=0.16)]
    for (y, d, h) in ((3.6, 3.4, 2.4), (5.2, 2.5, 2.2), (6.6, 1.4, 1.8)):
        parts.append(cylinder(d / 2, h * 1.3, (0, y + h * 0.1, 0), material=needles, segments=14,
                              radius2=0.05))
    for k in range(5):  # a few crooked branches below the crown
        a = k * 2 * math.pi / 5
        parts.append(cylinder(0.04, 0.9, (math.cos(a) * 0.4, 2.3 + 0.25 * k, math.sin(a) * 0.4),
                              axis='x', material=bark, segments=6, radius2=0.015,
                              rot=(0, -math.degrees(a), 15)))
    return parts


ASSETS = {
    'fence': Asset(from_prefab('Fence', [('', 'wood')], fence_boards, folder=LEVEL2, skip=('Boards',)),
                   scenes=('every Fence prefab',), inputs=(LEVEL2 + 'Fence.json',)),
    'rail': Asset(from_prefab('Rail', [('', 'wood')], folder=LEVEL2),
                  scenes=('every Rail prefab',), inputs=(LEVEL2 + 'Rail.json',)),
    'lamp': Asset(from_prefab('Lamp', [('Pole', 'rusty_metal'), ('', 'rusty_metal')], lamp_glass,
                              folder=LEVEL2, skip=('Lantern',)),
                  scenes=('every Lamp prefab',), inputs=(LEVEL2 + 'Lamp.json',)),
    'tree': Asset(pine, scenes=('every Tree prefab',), inputs=(LEVEL2 + 'Tree.json',)),
}


def stump():
    """A sawn stump 0.9 m across and 0.6 m high, as the scene's cylinder, with roots."""
    bark = material('bark')
    cut = material('wood', tint=(1.5, 1.3, 1.05), variant='cut')
    parts = [cylinder(0.45, 0.6, (0, 0.3, 0), material=bark, segments=16, radius2=0.4),
             cylinder(0.4, 0.02, (0, 0.605, 0), material=cut, segments=16)]
    for k in range(5):
        a = k * 2 * math.pi / 5 + 0.3
        parts.append(cylinder(0.1, 0.55, (math.cos(a) * 0.5, 0.06, math.sin(a) * 0.5), axis='x',
                              material=bark, segments=8, radius2=0.03, rot=(0, -math.degrees(a), -10)))
    return parts


def campfire():
    """The ring of stones round a heap of charred logs and ash."""
    stone = material('concrete', tint=(0.8, 0.78, 0.75), variant='stone')
    char = material('bark', tint=(0.35, 0.3, 0.28), variant='charred')
    ash = material('dirt', tint=(0.6, 0.6, 0.62), variant='ash')
    parts = [cylinder(0.6, 0.03, (0, 0.015, 0), material=ash, segments=20)]
    for k in range(9):
        a = k * 2 * math.pi / 9
        parts.append(sphere(0.5, (math.cos(a) * 0.8, 0.12, math.sin(a) * 0.8),
                            scale=(0.36, 0.26, 0.3), material=stone, rot=(0, -math.degrees(a), 0)))
    for k in range(4):
        a = k * math.pi / 4
        parts.append(cylinder(0.06, 0.9, (0, 0.09, 0), axis='x', material=char, segments=8,
                              rot=(0, math.degrees(a), 8)))
    return parts


def kennel():
    """The dog's kennel: board walls 2 x 1.4 x 1.8 m, a pitched roof, the hole on +x."""
    boards = material('wood', tint=(0.6, 0.5, 0.42), variant='kennel')
    roof = material('roof_tiles', tint=(0.6, 0.6, 0.6), variant='kennel')
    dark = material('plastic', tint=(0.03, 0.03, 0.03), variant='hole')
    parts = [box((2.0, 1.4, 1.8), (0, 0.7, 0), material=boards, bevel=0.02),
             box((0.05, 0.7, 0.7), (1.0, 0.45, 0), material=dark)]
    for side in (-1, 1):
        parts.append(box((2.4, 0.08, 1.3), (0, 1.65, side * 0.5), material=roof, bevel=0.01,
                         rot=(side * 30, 0, 0)))
    return parts


def reeds():
    """A clump of reeds about 1 m across and 1.6 m tall, a few with seed heads."""
    stem = material('grass', tint=(1.6, 1.5, 0.8), variant='reed')
    head = material('bark', tint=(0.9, 0.7, 0.5), variant='cattail')
    parts = []
    for k in range(23):
        a = k * 2.399963  # golden angle: an even scatter without a grid
        r = 0.45 * math.sqrt((k + 0.5) / 23)
        h = 1.0 + 0.6 * ((k * 37) % 11) / 10
        lean = 4 + (k * 13) % 9
        x, z = r * math.cos(a), r * math.sin(a)
        parts.append(cylinder(0.008, h, (x, h / 2, z), material=stem, segments=5, radius2=0.002,
                              rot=(lean * math.sin(a), 0, -lean * math.cos(a))))
        if k % 5 == 0:
            parts.append(cylinder(0.016, 0.14, (x + 0.01 * math.cos(a), h * 0.8, z + 0.01 * math.sin(a)),
                                  material=head, segments=8, rot=(lean * math.sin(a), 0, -lean * math.cos(a))))
    return parts


def hedge():
    """One metre of hedge, 2.2 m tall and 1 m deep, lumpy with leaf masses: laid end to end
    along a hedge line (never stretched, so the leaves keep their size)."""
    leaves = material('grass', tint=(0.5, 0.9, 0.6), variant='hedge')
    parts = [box((1.0, 2.1, 0.9), (0, 1.05, 0), material=leaves, bevel=0.12)]
    for k in range(9):
        x = -0.4 + 0.1 * ((k * 7) % 9)
        y = 0.3 + 0.22 * k
        z = 0.35 * (1 if k % 2 else -1)
        parts.append(sphere(0.5, (x, y, z), scale=(0.45, 0.4, 0.3), material=leaves, rings=6, segments=10))
    return parts


ASSETS.update({
    'reeds': Asset(reeds, scenes=('the river banks: to be placed',)),
    'hedge': Asset(hedge, scenes=('HedgeS', 'HedgeLane', 'HedgeW', 'HedgeN (as 1 m segments)',)),
    'stump': Asset(stump, scenes=('treeStump1', 'treeStump2')),
    'campfire': Asset(campfire, box_collider(CH2, 'campfireStones'), fit='uniform',
                      scenes=('campfireStones',)),
    'kennel': Asset(kennel, scenes=('Kennel', 'KennelRoof', 'KennelHole')),
})
