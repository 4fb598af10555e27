#!/usr/bin/env python3
# How readable a screenshot's darkness is, measured the one way the art is judged by:
#   - the world area is rows 15-85 % and columns 28-80 % of the frame (the HUD lies outside it);
#   - luminance is 0.2126 R + 0.7152 G + 0.0722 B of the stored sRGB values, 0-255;
#   - mean: at least 35; dark: at most 40 % of the pixels below 20; detail: the mean absolute
#     Laplacian of luminance (4 x centre minus its four neighbours, at full resolution) at least 3.
# Prints one line per screenshot and exits 1 when any misses a goal.
#   python3 tools/art/lookstats.py SHOT.png [...]
# Plain python3: the PNG reader below handles the 8-bit grey, RGB and RGBA files the game and
# Blender write (no palette, no interlace).
import struct
import sys
import zlib

MEAN_MIN, DARK_MAX, DETAIL_MIN = 35.0, 0.40, 3.0
ROWS, COLS = (0.15, 0.85), (0.28, 0.80)


def read_png(path):
    """(width, height, channels, rows of bytes) of an 8-bit non-interlaced PNG."""
    with open(path, 'rb') as f:
        data = f.read()
    if data[:8] != b'\x89PNG\r\n\x1a\n':
        raise ValueError('%s is not a PNG' % path)
    pos, idat, header = 8, [], None
    while pos + 8 <= len(data):
        n, kind = struct.unpack('>I4s', data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + n]
        if kind == b'IHDR':
            header = struct.unpack('>IIBBBBB', body)
        elif kind == b'IDAT':
            idat.append(body)
        elif kind == b'IEND':
            break
        pos += 12 + n
    if header is None:
        raise ValueError('%s has no header' % path)
    w, h, depth, colour, _, _, interlace = header
    channels = {0: 1, 2: 3, 4: 2, 6: 4}.get(colour)
    if depth != 8 or channels is None or interlace:
        raise ValueError('%s: only 8-bit grey, RGB or RGBA without interlace' % path)
    raw = zlib.decompress(b''.join(idat))
    stride = w * channels
    rows, prev = [], bytearray(stride)
    for y in range(h):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        if kind == 1:
            for i in range(channels, stride):
                line[i] = (line[i] + line[i - channels]) & 0xFF
        elif kind == 2:
            line = bytearray((a + b) & 0xFF for a, b in zip(line, prev))
        elif kind == 3:
            for i in range(stride):
                left = line[i - channels] if i >= channels else 0
                line[i] = (line[i] + ((left + prev[i]) >> 1)) & 0xFF
        elif kind == 4:
            for i in range(stride):
                a = line[i - channels] if i >= channels else 0
                b, c = prev[i], prev[i - channels] if i >= channels else 0
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 0xFF
        elif kind != 0:
            raise ValueError('%s: bad filter %d in row %d' % (path, kind, y))
        rows.append(line)
        prev = line
    return w, h, channels, rows


def stats(path):
    w, h, ch, rows = read_png(path)
    y0, y1 = int(h * ROWS[0]), int(h * ROWS[1])
    x0, x1 = int(w * COLS[0]), int(w * COLS[1])
    lum = []
    for y in range(y0, y1):
        r = rows[y]
        if ch < 3:
            lum.append([float(r[x * ch]) for x in range(x0, x1)])
        else:
            lum.append([0.2126 * r[x * ch] + 0.7152 * r[x * ch + 1] + 0.0722 * r[x * ch + 2]
                        for x in range(x0, x1)])
    n = sum(len(r) for r in lum)
    mean = sum(map(sum, lum)) / n
    dark = sum(1 for r in lum for v in r if v < 20) / n
    lap, m = 0.0, 0
    for y in range(1, len(lum) - 1):
        up, row, down = lum[y - 1], lum[y], lum[y + 1]
        for x in range(1, len(row) - 1):
            lap += abs(4 * row[x] - row[x - 1] - row[x + 1] - up[x] - down[x])
            m += 1
    return mean, dark, lap / max(m, 1)


def main(paths):
    if not paths:
        print(__doc__ or 'usage: lookstats.py SHOT.png [...]')
        return 2
    failed = False
    for path in paths:
        mean, dark, detail = stats(path)
        ok = mean >= MEAN_MIN and dark <= DARK_MAX and detail >= DETAIL_MIN
        failed |= not ok
        print('%s: mean %.1f (>= %g), below 20 %.1f %% (<= %g %%), detail %.2f (>= %g): %s'
              % (path, mean, MEAN_MIN, dark * 100, DARK_MAX * 100, detail, DETAIL_MIN,
                 'ok' if ok else 'too dark or flat'))
    return 1 if failed else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
