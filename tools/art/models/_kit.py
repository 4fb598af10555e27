# What the model modules share: the Asset description and the colliders they fill.
from dataclasses import dataclass, field
from typing import Callable, Optional

CH1 = 'assets/scenes/game.json'
CH2 = 'assets/scenes/game2.json'
PREFABS = 'assets/resources/Level/'


@dataclass
class Asset:
    build: Callable            # () -> [parts]: the model in game axes, origin at its base
    collider: Optional[Callable] = None   # (record) -> (size, centre) it must fill
    fit: str = 'uniform'       # into the collider keeping proportions (items), 'exact' to fill
                               # it (furniture), 'none': built to the scene's numbers already
    scenes: tuple = field(default_factory=tuple)  # the scene objects meant to draw it
    inputs: tuple = ()         # data files it is built from (repo paths), hashed whole


def box_collider(file, obj):
    """The BoxCollider of `obj` in a scene or prefab file, as (size, centre)."""
    def read(rec):
        v = rec.value(file, obj, 'BoxCollider', ('size', 'center'))
        return v['size'] or [1, 1, 1], v['center'] or [0, 0, 0]  # the engine's defaults
    return read


def prefab(name):
    """The root collider of the furniture prefab assets/resources/Level/NAME.json."""
    return box_collider(PREFABS + name + '.json', name)
