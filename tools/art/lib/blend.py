# Starting points for every art script: an empty factory file, the script's arguments, and the
# repo's folders.
import os
import sys

import bpy

from record import ROOT

MODELS = os.path.join(ROOT, 'assets', 'models')
TEXTURES = os.path.join(ROOT, 'assets', 'textures')


def args():
    """The arguments after `--` on Blender's command line."""
    return sys.argv[sys.argv.index('--') + 1:] if '--' in sys.argv else []


def reset():
    """An empty scene from factory settings, Cycles on the CPU with a fixed seed, so nothing of
    a user's setup or of the previous asset leaks into the next."""
    bpy.ops.wm.read_factory_settings(use_empty=True)
    scene = bpy.context.scene
    scene.render.engine = 'CYCLES'
    scene.cycles.device = 'CPU'
    scene.cycles.seed = 0
    scene.cycles.use_denoising = False
    scene.render.threads_mode = 'FIXED'
    scene.render.threads = min(4, os.cpu_count() or 1)
    scene.unit_settings.system = 'METRIC'
    return scene


def pick(names, known):
    """The assets to make: all of `known` without names, else the named ones (unknown names are
    an error, so a typo does not silently make nothing)."""
    if not names:
        return list(known)
    unknown = [n for n in names if n not in known]
    if unknown:
        raise SystemExit('unknown asset(s): %s (known: %s)' % (' '.join(unknown), ' '.join(known)))
    return names
