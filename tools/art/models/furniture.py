# Furniture of the house. Each prefab under assets/resources/Level/ lays its piece out as
# boxes, cylinders and spheres, and its colliders (the root's box, or the parts' own boxes for
# the hollow wardrobe and locker one hides in) are made from the same numbers. The models keep
# that layout exactly, so the drawn piece covers what is touched, and dress it: each part gets a
# material by its name, the prefab's colour tints the materials that take a tint (books, cloth,
# paint), edges are rounded, and details the boxes lack are added (handles, hob rings, panels).
# The prefab file is an input: regenerating it differently stales the model.
import json
import os

from models._kit import Asset, CH1, PREFABS, box_collider
from mesh import box, cylinder, sphere
from record import ROOT
from surface import material

# Mean linear albedo of the tintable materials, so a prefab colour of c gives a part of about
# colour c.
TINTABLE = {'fabric': 0.5, 'paper': 0.5, 'plastic': 0.6, 'painted_wood': 0.55, 'wood': 0.3}


def _tinted(name, colour):
    """Parts of one colour share one material, so a bookcase is a few draws, not forty."""
    if name not in TINTABLE or colour is None:
        return material(name)
    tint = tuple(round(min(2.0, c / TINTABLE[name]), 3) for c in colour[:3])
    return material(name, tint=tint, variant='%02x%02x%02x' % tuple(int(t * 127) for t in tint))


def from_prefab(prefab, rules, extras=None, bevel=0.012, folder=PREFABS, skip=()):
    """rules: [(part name prefix, material name[, tint])], first match wins, '' matches all.
    Without a tint the prefab's colour tints the tintable materials. extras:
    (parts by name) -> more parts; parts named in skip are left to the extras."""
    def build():
        with open(os.path.join(ROOT, folder, prefab + '.json'), encoding='utf-8') as f:
            tree = json.load(f)
        parts, by_name = [], {}
        for child in tree.get('children', []):
            mr = next((c for c in child.get('components', []) if c['type'] == 'MeshRenderer'), None)
            if mr is None:
                continue
            name = child.get('name', '')
            pos = child.get('position', [0, 0, 0])
            s = child.get('scale', [1, 1, 1])
            if name in skip:
                by_name[name] = (pos, s, None)
                continue
            rule = next(r for r in rules if name.startswith(r[0]))
            if len(rule) > 2:  # a tint of its own instead of the prefab's colour
                m = material(rule[1], tint=rule[2], variant='own%d' % rules.index(rule))
            else:
                m = _tinted(rule[1], mr.get('color'))
            prim = mr.get('primitive', 'cube')
            if prim == 'cylinder':
                ob = cylinder(s[0] / 2, s[1] * 2, pos, material=m, segments=20, bevel=min(bevel, s[0] / 8))
            elif prim == 'sphere':
                ob = sphere(0.5, pos, scale=s, material=m, rings=12, segments=20)
            else:
                ob = box(s, pos, material=m, bevel=min(bevel, min(s) / 3))
            ob.name = name
            parts.append(ob)
            by_name[name] = (pos, s, m)
        return parts + (extras(by_name) if extras else [])
    return build


def knobs(prefix, metal_tint=(0.9, 0.8, 0.55)):
    """A brass knob in front of every part whose name starts with prefix (drawers, doors)."""
    def extras(by_name):
        m = material('rusty_metal', tint=metal_tint, variant='brass')
        out = []
        for name, (pos, s, _) in by_name.items():
            if name.startswith(prefix):
                out.append(cylinder(0.018, 0.03, (pos[0], pos[1], pos[2] + s[2] / 2 + 0.015),
                                    axis='z', material=m, segments=12))
        return out
    return extras


def wardrobe_extras(by_name):
    """Two door leaves' worth of handles on the slatted front."""
    m = material('rusty_metal', tint=(0.9, 0.8, 0.55), variant='brass')
    pos, s, _ = by_name.get('Slat5', ([0, 1.05, 0.305], [1, 0.1, 0.03], None))
    return [box((0.02, 0.16, 0.025), (x, 1.2, pos[2] + 0.03), material=m, bevel=0.006)
            for x in (-0.06, 0.06)]


def bed_extras(by_name):
    """A rumpled blanket over the mattress."""
    pos, s, _ = by_name['Mattress']
    m = material('fabric', tint=(0.7, 0.55, 0.45), variant='blanket')
    return [box((s[0] + 0.04, 0.04, s[2] * 0.6), (pos[0], pos[1] + s[1] / 2 + 0.01, pos[2] + s[2] * 0.2),
                material=m, bevel=0.02)]


def bathtub_extras(by_name):
    """The prefab's solid block as a tub: four walls and a floor round the standing water."""
    pos, s, _ = by_name['Outer']
    m = material('plastic', tint=(1.3, 1.28, 1.2), variant='enamel')
    t = 0.06
    w, h, d = s
    y0 = pos[1] - h / 2
    return [box((w, 0.08, d), (pos[0], y0 + 0.04, pos[2]), material=m, bevel=0.02),
            box((t, h, d), (pos[0] - w / 2 + t / 2, pos[1], pos[2]), material=m, bevel=0.025),
            box((t, h, d), (pos[0] + w / 2 - t / 2, pos[1], pos[2]), material=m, bevel=0.025),
            box((w, h, t), (pos[0], pos[1], pos[2] - d / 2 + t / 2), material=m, bevel=0.025),
            box((w, h, t), (pos[0], pos[1], pos[2] + d / 2 - t / 2), material=m, bevel=0.025)]


def stove_extras(by_name):
    pos, s, _ = by_name['Top']
    m = material('rusty_metal', tint=(0.35, 0.35, 0.35), variant='hob')
    return [cylinder(0.09, 0.012, (pos[0] + x, pos[1] + s[1] / 2 + 0.006, pos[2] + z), material=m,
                     segments=20) for x in (-0.17, 0.17) for z in (-0.14, 0.14)]


def fridge_extras(by_name):
    pos, s, _ = by_name['Body']
    m = material('rusty_metal', tint=(0.5, 0.5, 0.5), variant='hinge')
    return [box((0.03, 0.06, 0.02), (-s[0] / 2 + 0.03, y, pos[2] + s[2] / 2 + 0.01), material=m)
            for y in (0.3, 1.5)]


PORCELAIN = (1.3, 1.28, 1.2)
WOODEN = [('Stain', 'fabric'), ('Pillow', 'fabric'), ('Mattress', 'fabric'), ('', 'wood')]

LAYOUTS = {
    # prefab: (rules, extras, scene objects that place it[, parts the extras replace])
    'Bed': (WOODEN, bed_extras, ('BedMaster',)),
    'KidBed': (WOODEN, bed_extras, ('KidBed0', 'KidBed1')),
    'Wardrobe': ([('', 'wood')], wardrobe_extras,
                 ('WardrobeBH', 'WardrobeBedroom', 'WardrobeKids', 'WardrobeLR', 'WardrobeOld')),
    'Locker': ([('', 'plastic', (0.45, 0.55, 0.5))], wardrobe_extras, ('LockerBarn', 'LockerBasement')),
    'Drawers': ([('Knob', 'rusty_metal'), ('Drawer', 'painted_wood'), ('', 'wood')], None,
                ('CorridorDrawers', 'OldDresser', 'Sideboard')),
    'Nightstand': ([('Drawer', 'painted_wood'), ('', 'wood')], knobs('Drawer'),
                   ('NightstandN', 'NightstandS')),
    'SideTable': ([('Vase', 'plastic'), ('Drawer', 'painted_wood'), ('', 'wood')], knobs('Drawer'),
                  ('sideTable_4',)),
    'Chair': ([('', 'wood')], None, ('ChairMainRoom', 'KitchenChair0', 'KitchenChair1', 'HallChair',
                                      'LandingChair', 'SewingChair', 'BasementChair', 'DeskChair')),
    'RockingChair': ([('', 'wood')], None, ('OldRocker', 'PorchRocker')),
    'Armchair': ([('', 'fabric')], None, ()),
    'Sofa': ([('', 'fabric')], None, ('Sofa',)),
    'DiningTable': ([('Cloth', 'fabric'), ('', 'wood')], None, ('table45',)),
    'SmallTable': ([('', 'wood')], None, ('KitchenTable', 'PorchTable', 'CoffeeTable')),
    'Desk': ([('Papers', 'paper'), ('Drawers', 'painted_wood'), ('', 'wood')], None, ('Desk',)),
    'Bookcase': ([('Book', 'paper'), ('', 'wood')], None, ('Bookcase',)),
    'Shelf': ([('', 'wood')], None, ('PantryShelfE', 'PantryShelfE2', 'PantryShelfS', 'ToolShelf',
                                     'GarageShelf')),
    'Counter': ([('Top', 'tiles'), ('Door', 'painted_wood'), ('', 'wood')], knobs('Door'),
                ('CounterE', 'CounterW')),
    'Stove': ([('Pot', 'rusty_metal'), ('', 'plastic', (1.2, 1.15, 1.0))], stove_extras, ('Stove',)),
    'Fridge': ([('Handle', 'rusty_metal'), ('Smear', 'plastic'), ('', 'painted_wood')], fridge_extras,
               ('kitchenFridge',)),
    'Sink': ([('Mirror', 'glass'), ('', 'plastic', PORCELAIN)], None, ('Sink',)),
    'Toilet': ([('', 'plastic', PORCELAIN)], None, ('Toilet',)),
    'Bathtub': ([('Water', 'water'), ('', 'plastic', PORCELAIN)], bathtub_extras, ('Bathtub',),
                ('Outer',)),
    'Fireplace': ([('Embers', 'plastic'), ('', 'brick')], None, ('Fireplace',)),
    'Crate': ([('Band', 'rusty_metal'), ('', 'wood')], None, ('LoftCrate',)),
    'Barrel': ([('Hoop', 'rusty_metal'), ('', 'wood')], None, ('BarnBarrel', 'OilDrum')),
    'HayBale': ([('Twine', 'fabric'), ('', 'grass', (3.0, 2.4, 0.9))], None, ('BarnHay0', 'BarnHay1', 'BarnHay2',
                                                            'LoftHay0', 'LoftHay1', 'LoftHay2')),
    'Pumpkin': ([('Stalk', 'bark'), ('Eye', 'plastic'), ('Mouth', 'plastic'), ('', 'plastic')], None,
                ('pumpkin371',)),
}


def prefab_asset(prefab, rules, extras, scenes, skip=()):
    return Asset(from_prefab(prefab, rules, extras, skip=skip), scenes=scenes,
                 inputs=(PREFABS + prefab + '.json',))


def workbench():
    top = material('wood', tint=(0.8, 0.7, 0.6), variant='bench')
    iron = material('rusty_metal')
    parts = [box((0.8, 0.08, 2.0), (0, 0.86, 0), material=top, bevel=0.01),
             box((0.7, 0.03, 1.8), (0, 0.25, 0), material=top, bevel=0.005)]
    parts += [box((0.08, 0.82, 0.08), (x * 0.33, 0.41, z * 0.9), material=top, bevel=0.01)
              for x in (-1, 1) for z in (-1, 1)]
    # The vice hangs off the front edge, below the top (the collider stops at the top).
    parts += [box((0.12, 0.12, 0.16), (0.42, 0.82, 0.75), material=iron, bevel=0.01),
              cylinder(0.01, 0.25, (0.42, 0.8, 0.9), axis='z', material=iron, segments=8)]
    return parts


def car():
    """An old estate car, front towards +Z as the scene has it."""
    paint = material('plastic', tint=(0.35, 0.45, 0.65), variant='paint')  # enamel over steel
    glass = material('glass', alpha=0.5)
    rubber = material('plastic', tint=(0.15, 0.15, 0.15), variant='tyre')
    chrome = material('rusty_metal', tint=(1.2, 1.2, 1.2), variant='chrome')
    lamp = material('glass', variant='lamp', emission=(0.3, 0.28, 0.2))
    parts = [box((1.8, 0.55, 4.2), (0, 0.65, 0), material=paint, bevel=0.08),
             box((1.6, 0.55, 2.1), (0, 1.2, -0.35), material=paint, bevel=0.1),
             box((1.5, 0.45, 0.03), (0, 1.2, 0.72), material=glass, rot=(-25, 0, 0)),
             box((1.5, 0.4, 0.03), (0, 1.2, -1.42), material=glass, rot=(20, 0, 0)),
             box((1.62, 0.4, 1.9), (0, 1.22, -0.35), material=glass),
             box((1.84, 0.12, 0.08), (0, 0.45, 2.14), material=chrome, bevel=0.03),
             box((1.84, 0.12, 0.08), (0, 0.45, -2.14), material=chrome, bevel=0.03)]
    parts += [box((0.3, 0.14, 0.02), (x, 0.72, 2.11), material=lamp, bevel=0.01) for x in (-0.6, 0.6)]
    for x in (-0.8, 0.8):
        for z in (-1.35, 1.35):
            parts.append(cylinder(0.33, 0.22, (x, 0.33, z), axis='x', material=rubber, segments=24,
                                  bevel=0.04))
    return parts


ASSETS = {name.lower(): prefab_asset(name, *layout) for name, layout in LAYOUTS.items()}
ASSETS['workbench'] = Asset(workbench, box_collider(CH1, 'Workbench'), fit='exact',
                            scenes=('Workbench',))
ASSETS['car'] = Asset(car, box_collider(CH1, 'Car'), fit='exact', scenes=('Car',))
