# A contact sheet for looking at baked materials: each material's colour map tiled 2 x 2 (so
# seams show), its normal map and its roughness beside it, one row per material, written to
# build/art/sheet.png (not shipped).
#   blender -b --factory-startup --python tools/art/sheet.py -- [NAME ...]
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import _path  # noqa: E402,F401

import bpy  # noqa: E402
import numpy as np  # noqa: E402

import blend  # noqa: E402
import pngio  # noqa: E402
import record  # noqa: E402

CELL = 256


def load(path):
    img = bpy.data.images.load(path)
    img.colorspace_settings.name = 'Non-Color'  # the stored bytes, as they are
    w, h = img.size
    px = np.empty(w * h * 4, dtype=np.float32)
    img.pixels.foreach_get(px)
    px = px.reshape(h, w, 4)[::-1, :, :3]
    step = max(1, w // CELL)
    return px[::step, ::step][:CELL, :CELL]


def main():
    names = blend.args() or sorted({f.rsplit('_', 1)[0] for f in os.listdir(blend.TEXTURES)
                                    if f.endswith('_color.png')})
    rows = []
    for name in names:
        base = os.path.join(blend.TEXTURES, name)
        c = load(base + '_color.png')
        rows.append(np.concatenate([np.concatenate([c, c], 1), np.concatenate([c, c], 1)], 0))
        rows[-1] = np.concatenate([rows[-1], np.concatenate(
            [load(base + '_normal.png'), load(base + '_rough.png')], 0)], 1)
    sheet = np.concatenate(rows, 0)
    out = os.path.join(record.ROOT, 'build', 'art')
    os.makedirs(out, exist_ok=True)
    pngio.write(os.path.join(out, 'sheet.png'), (np.clip(sheet, 0, 1) * 255 + 0.5).astype(np.uint8))
    print('wrote build/art/sheet.png')


main()
