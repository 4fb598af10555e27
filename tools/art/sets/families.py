# Which scene colliders are the static set (the shell of the house, the grounds) and what each
# is drawn in. Furniture, props and items have their own models (tools/art/models/); what is
# left to them returns None here. Pure python, shared by the set script and its check.
import re

# family: (material set, shell). A shell family draws walls, floors and ground, so each of its
# faces must lie on a collider; trims (skirting, frames, beams) and open work (banisters, fence
# boards) may stand off their colliders.
FAMILIES = {
    'wallpaper': ('wallpaper', True), 'plaster': ('plaster', True), 'brick': ('brick', True),
    'concrete': ('concrete', True), 'tiles': ('tiles', True), 'floorboards': ('floorboards', True),
    'wood': ('wood', True), 'roof': ('roof_tiles', True), 'grass': ('grass', True),
    'dirt': ('dirt', True), 'mud': ('mud', True), 'gravel': ('gravel', False),
    'water': ('water', False), 'glass': ('glass', True),
    'trim': ('painted_wood', False), 'beams': ('wood', False), 'banister': ('painted_wood', False),
    'fence': ('wood', False), 'railing': ('wood', False),
}

# Chapter 1: (name pattern, family), first match wins. Exterior wall names carry the side
# (WallN_G_ is the north wall of the ground floor): their outer face is plaster, see outer().
_HOUSE = [
    (r'^(FloorBase|BStep|WallBase|WallShaft|ShaftFill)', 'concrete'),
    (r'^FloorGarage', 'concrete'),
    (r'^FloorK_', 'tiles'),
    (r'^(FloorPorch|FloorP_|PorchPost|PorchRail)', 'wood'),
    (r'^(Floor|LoftFloor)', 'floorboards'),
    (r'^(WallBarn|LoftPost|LoftRail|WallGar)', 'wood'),
    (r'^Wall', 'wallpaper'),
    (r'^(Ceil|Gable)', 'plaster'),
    (r'^Roof', 'roof'),
    (r'^Step\d', 'floorboards'),
    (r'^Rail', 'banister'),
    (r'^Yard[NSEW]', 'grass'),
    (r'^(Glass|WinBarn|WinGar)', 'glass'),
    (r'^(Cubby|Duct)', 'plaster'),
    (r'^Pit(Floor|Fill|Side|FarFace|Ramp)', 'dirt'),
]

_GROUNDS = [
    (r'^(Yard|FarBank)$', 'grass'),
    (r'^DockTerrace$', 'dirt'),
    (r'^RiverBed$', 'mud'),
    (r'^(Pier|PierDock|PierRiver\d|Deck|BrokenEndRail|Porch|Step\d|Cheek[EW])$', 'floorboards'),
    (r'^(ShedWall|ShedLintel|PorchPost|GatePost|Boathouse)', 'wood'),
    (r'^(SmokeWall|HouseBody)', 'brick'),
    (r'^(ShedRoof|SmokeRoof)$', 'roof'),
    (r'^Hedge', 'grass'),
]

OUTER = re.compile(r'^Wall[NSEW]_[GU]')  # the house's outside walls, ground and upper floor
UPPER_FLOOR = re.compile(r'^(FloorUp_|LoftFloor_)')  # their undersides are ceilings


def classify(chapter, box):
    """The family of a solid static collider, or None when the static set does not draw it."""
    if box.source.endswith('Level2/Fence.json'):
        return 'fence'
    if box.source.endswith('Level2/Rail.json'):
        return 'railing'
    if box.source != box.path and not box.source.startswith('assets/scenes/'):
        return None  # a prefab's own collider: furniture, figures
    for pat, fam in (_HOUSE if chapter == 'game' else _GROUNDS):
        if re.match(pat, box.name):
            return fam
    return None


def drawn_only(chapter, box):
    """Drawn boxes without a collider that belong to the set: the river's water, the paths."""
    if chapter != 'game2' or box.comps.get('BoxCollider'):
        return None
    if box.name == 'Water':
        return 'water'
    if re.match(r'^Path\d+$', box.name):
        return 'gravel'
    return None
