# PNG files written by hand (Blender's writer cannot add text chunks and picks its own filter):
# 8-bit grey, RGB or RGBA, the best of the five row filters per row, zlib at level 9, and the
# record of the output's inputs in a tEXt chunk keyed "duskhouse". Rows are stored top first,
# as PNG wants; callers pass arrays in that order.
import json
import struct
import zlib

import numpy as np

from record import KEY

_SIG = b'\x89PNG\r\n\x1a\n'


def _chunk(kind, data):
    return (struct.pack('>I', len(data)) + kind + data
            + struct.pack('>I', zlib.crc32(kind + data) & 0xFFFFFFFF))


def _filtered(img):
    """Each row under the filter (0-4) that leaves the smallest sum of absolute bytes."""
    h, w, c = img.shape
    x = img.reshape(h, w * c).astype(np.int16)
    a = np.zeros_like(x)
    a[:, c:] = x[:, :-c]
    b = np.zeros_like(x)
    b[1:] = x[:-1]
    cc = np.zeros_like(x)
    cc[1:, c:] = x[:-1, :-c]
    p = a + b - cc
    pa, pb, pc = np.abs(p - a), np.abs(p - b), np.abs(p - cc)
    paeth = np.where((pa <= pb) & (pa <= pc), a, np.where(pb <= pc, b, cc))
    cands = [x, x - a, x - b, x - ((a + b) >> 1), x - paeth]
    cands = [(f & 0xFF).astype(np.uint8) for f in cands]
    cost = np.stack([np.minimum(f, 256 - f.astype(np.int16)).sum(axis=1) for f in cands])
    best = cost.argmin(axis=0)
    out = bytearray()
    for y in range(h):
        out.append(int(best[y]))
        out += cands[best[y]][y].tobytes()
    return bytes(out)


def write(path, img, record=None):
    """img: uint8 array (h, w) or (h, w, 1|3|4), top row first."""
    img = np.asarray(img, dtype=np.uint8)
    if img.ndim == 2:
        img = img[:, :, None]
    h, w, c = img.shape
    colour = {1: 0, 3: 2, 4: 6}[c]
    data = _SIG + _chunk(b'IHDR', struct.pack('>IIBBBBB', w, h, 8, colour, 0, 0, 0))
    if record is not None:
        text = json.dumps(record, sort_keys=True, separators=(',', ':'))
        data += _chunk(b'tEXt', KEY.encode('latin-1') + b'\0' + text.encode('latin-1'))
    data += _chunk(b'IDAT', zlib.compress(_filtered(img), 9))
    data += _chunk(b'IEND', b'')
    with open(path, 'wb') as f:
        f.write(data)


def read_record(path):
    """The record of a PNG written by write(), or None."""
    with open(path, 'rb') as f:
        data = f.read()
    if data[:8] != _SIG:
        return None
    pos = 8
    while pos + 8 <= len(data):
        n, kind = struct.unpack('>I4s', data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + n]
        if kind == b'tEXt' and body.startswith(KEY.encode() + b'\0'):
            return json.loads(body[len(KEY) + 1:].decode('latin-1'))
        if kind == b'IDAT':
            return None
        pos += 12 + n
    return None
