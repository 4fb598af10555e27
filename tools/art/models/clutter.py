# Clutter that makes the rooms look lived in and then left: bottles, a bucket, a cardboard box,
# a pile of books, a rug, a picture frame, a broom and tins. Real-world sizes; no scene places
# them yet, so no collider shapes them.
from models._kit import Asset
from mesh import box, cylinder, sphere
from surface import material


def bottles():
    green = material('glass', tint=(0.35, 0.6, 0.35), variant='bottle', alpha=0.8)
    brown = material('glass', tint=(0.55, 0.35, 0.15), variant='brown', alpha=0.85)
    parts = []
    for i, (x, z, m, h) in enumerate(((0, 0, green, 0.24), (0.09, 0.04, brown, 0.2),
                                      (-0.07, 0.06, green, 0.22))):
        parts.append(cylinder(0.035, h * 0.65, (x, h * 0.325, z), material=m, segments=14, bevel=0.01))
        parts.append(cylinder(0.035, h * 0.15, (x, h * 0.725, z), material=m, segments=14, radius2=0.013))
        parts.append(cylinder(0.013, h * 0.2, (x, h * 0.9, z), material=m, segments=10))
    parts.append(cylinder(0.035, 0.2, (0.05, 0.035, -0.1), axis='x', material=brown, segments=14,
                          rot=(0, 30, 0)))  # one knocked over
    return parts


def bucket():
    zinc = material('rusty_metal', tint=(0.8, 0.8, 0.82), variant='zinc')
    parts = [cylinder(0.16, 0.3, (0, 0.15, 0), material=zinc, segments=20, radius2=0.14)]
    parts.append(cylinder(0.13, 0.02, (0, 0.29, 0), material=material('water'), segments=20))
    parts += [cylinder(0.012, 0.03, (x, 0.27, 0), axis='x', material=zinc, segments=8) for x in (-0.16, 0.16)]
    return parts


def cardboard_box():
    card = material('paper', tint=(0.9, 0.68, 0.42), variant='card')
    tape = material('plastic', tint=(1.1, 1.0, 0.8), variant='tape')
    return [box((0.5, 0.35, 0.4), (0, 0.175, 0), material=card, bevel=0.01),
            box((0.06, 0.004, 0.41), (0, 0.352, 0), material=tape),
            box((0.5, 0.01, 0.02), (0, 0.36, 0.19), material=card, rot=(-40, 0, 0))]


def book_pile():
    colours = ((0.5, 0.12, 0.1), (0.12, 0.2, 0.35), (0.25, 0.3, 0.12), (0.4, 0.3, 0.15), (0.2, 0.1, 0.2))
    parts, y = [], 0.0
    for i, c in enumerate(colours):
        t = 0.03 + 0.01 * (i % 3)
        m = material('paper', tint=tuple(v * 2 for v in c), variant='book%d' % i)
        parts.append(box((0.24 - 0.02 * (i % 2), t, 0.17), (0.01 * (i % 3), y + t / 2, 0.005 * i),
                         material=m, bevel=0.004, rot=(0, 12 * ((i * 5) % 3 - 1), 0)))
        y += t
    return parts


def rug():
    cloth = material('fabric', tint=(0.7, 0.3, 0.22), variant='rug')
    border = material('fabric', tint=(0.45, 0.38, 0.25), variant='rugborder')
    return [box((1.6, 0.01, 1.1), (0, 0.005, 0), material=cloth),
            box((1.7, 0.008, 1.2), (0, 0.004, 0), material=border)]


def picture():
    frame = material('wood', tint=(0.7, 0.55, 0.35), variant='frame')
    canvas = material('paper', tint=(0.55, 0.5, 0.42), variant='canvas')
    return [box((0.5, 0.4, 0.03), (0, 0.2, 0), material=frame, bevel=0.008),
            box((0.42, 0.32, 0.005), (0, 0.2, 0.016), material=canvas)]


def broom():
    handle = material('wood', tint=(1.2, 1.0, 0.75), variant='handle')
    straw = material('grass', tint=(3.0, 2.4, 0.9), variant='straw')
    return [cylinder(0.014, 1.1, (0, 0.75, 0), material=handle, segments=10),
            cylinder(0.03, 0.06, (0, 0.2, 0), material=handle, segments=10),
            cylinder(0.04, 0.28, (0, 0.14, 0), material=straw, segments=12, radius2=0.13)]


def tins():
    tin = material('rusty_metal', variant='tin')
    paint = material('plastic', tint=(0.9, 0.9, 0.8), variant='paint')
    return [cylinder(0.09, 0.2, (0, 0.1, 0), material=tin, segments=18),
            cylinder(0.092, 0.015, (0, 0.2, 0), material=tin, segments=18),
            cylinder(0.06, 0.12, (0.17, 0.06, 0.02), material=tin, segments=14),
            sphere(0.5, (0.02, 0.005, 0.13), scale=(0.2, 0.01, 0.15), material=paint)]


ASSETS = {name: Asset(build, scenes=('clutter: to be placed',)) for name, build in (
    ('bottles', bottles), ('bucket', bucket), ('cardboard_box', cardboard_box),
    ('book_pile', book_pile), ('rug', rug), ('picture', picture), ('broom', broom), ('tins', tins))}
