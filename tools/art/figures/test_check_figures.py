#!/usr/bin/env python3
"""The foot-slide measure of check_figures.py on hand-made two-joint glb files: a foot that
stays put over the ground while the body walks passes, one that drifts or is dragged along
does not, and a foot lifted off the ground is not held to it."""
import json
import os
import struct
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_figures as cf  # noqa: E402


def make_glb(times, foot_z, foot_y):
    """Root node "Hips" with a child "Foot" whose translation is keyed (0, y, z) at `times`."""
    floats = list(times)
    for y, z in zip(foot_y, foot_z):
        floats += [0.0, y, z]
    blob = struct.pack("<%df" % len(floats), *floats)
    n = len(times)
    doc = {
        "asset": {"version": "2.0"},
        "nodes": [{"name": "Hips", "children": [1]}, {"name": "Foot", "translation": [0, 0, 0]}],
        "buffers": [{"byteLength": len(blob)}],
        "bufferViews": [{"buffer": 0, "byteOffset": 0, "byteLength": 4 * n},
                        {"buffer": 0, "byteOffset": 4 * n, "byteLength": 12 * n}],
        "accessors": [{"bufferView": 0, "componentType": 5126, "count": n, "type": "SCALAR"},
                      {"bufferView": 1, "componentType": 5126, "count": n, "type": "VEC3"}],
        "animations": [{"name": "walk", "samplers": [{"input": 0, "output": 1}],
                        "channels": [{"sampler": 0, "target": {"node": 1, "path": "translation"}}]}],
    }
    text = json.dumps(doc).encode()
    text += b" " * ((4 - len(text) % 4) % 4)
    body = struct.pack("<I", len(text)) + b"JSON" + text + struct.pack("<I", len(blob)) + b"BIN\0" + blob
    return struct.pack("<III", 0x46546C67, 2, 12 + len(body)) + body


class FootSlide(unittest.TestCase):
    stride, cycle = 1.0, 0.5  # the body covers 2 m/s

    def slide(self, foot_z, foot_y):
        times = [i * self.cycle / (len(foot_z) - 1) for i in range(len(foot_z))]
        path = os.path.join(os.environ.get("TMPDIR", "/tmp"), "figures_selftest.glb")
        with open(path, "wb") as f:
            f.write(make_glb(times, foot_z, foot_y))
        fig = cf.Figure(cf.Glb(path))
        os.remove(path)
        return cf.foot_slide(fig, "walk", "Foot", 3.0, self.stride, self.cycle)

    def test_cases(self):
        v = self.stride / self.cycle
        k = 10
        back = [0.25 - v * self.cycle * i / k for i in range(k + 1)]   # moves back at the pace
        cases = [
            # (what, foot z keys, foot y keys, slides)
            ("planted all cycle", back, [0.0] * (k + 1), False),
            ("stands still on the body", [0.0] * (k + 1), [0.0] * (k + 1), True),
            ("drifts back 20 % too slow", [0.25 - 0.8 * v * self.cycle * i / k for i in range(k + 1)],
             [0.0] * (k + 1), True),
            ("lifted while it does not keep pace", back[:5] + [0.0] * 6, [0.0] * 5 + [0.05] * 6, False),
        ]
        for what, z, y, slides in cases:
            worst, _ = self.slide(z, y)
            self.assertEqual(worst > cf.SLIDE * 3.0, slides, "%s: %.3f m/s" % (what, worst))

    def test_unreadable_file_is_reported(self):
        errors = cf.check("/nonexistent")
        self.assertTrue(errors and all("cannot read" in e for e in errors), errors)


if __name__ == "__main__":
    unittest.main()
