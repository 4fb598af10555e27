# The coverage check finds what it is for: a collider face left undrawn, a floor drawn where no
# collider is, and it does not ask for faces nobody can see.
import json
import os
import struct
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
from sets import check_cover, scene  # noqa: E402


def box(name, centre, size):
    axes = [(size[0] / 2, 0, 0), (0, size[1] / 2, 0), (0, 0, size[2] / 2)]
    return scene.Box(name, (name,), centre, axes, {'BoxCollider': {}}, True, 'assets/scenes/t.json')


def triangles(b, skip=()):
    """The faces of box b as triangles, but those in skip ((axis, sign))."""
    out = []
    for i in range(3):
        j, k = (i + 1) % 3, (i + 2) % 3
        for s in (-1, 1):
            if (i, s) in skip:
                continue
            def at(a, c):
                p = list(b.centre)
                p[i] += s * b.half[i]
                p[j] += a * b.half[j]
                p[k] += c * b.half[k]
                return tuple(p)
            q = [at(-1, -1), at(1, -1), at(1, 1), at(-1, 1)]
            out += [(q[0], q[1], q[2]), (q[0], q[2], q[3])]
    return out


class CoverTest(unittest.TestCase):
    def setUp(self):
        self.floor = box('Floor', (0, -0.1, 0), (4, 0.2, 4))
        self.wall = box('Wall', (0, 1.5, 1.9), (4, 3, 0.2))  # stands on the floor

    def test_fully_drawn_set_passes(self):
        tris = triangles(self.floor) + triangles(self.wall)
        cols = [self.floor, self.wall]
        self.assertEqual(check_cover.uncovered(cols, cols, check_cover.TriangleIndex(tris)), [])
        self.assertEqual(check_cover.stray(tris, cols), [])

    def test_missing_face_is_found(self):
        tris = triangles(self.floor, skip=[(1, 1)]) + triangles(self.wall)  # no floor top
        cols = [self.floor, self.wall]
        bad = check_cover.uncovered(cols, cols, check_cover.TriangleIndex(tris))
        self.assertEqual([name for name, _ in bad], ['Floor'])

    def test_hidden_faces_need_no_drawing(self):
        # the wall's foot sits inside the floor's top: nobody sees it
        tris = triangles(self.floor) + triangles(self.wall, skip=[(1, -1)])
        cols = [self.floor, self.wall]
        self.assertEqual(check_cover.uncovered(cols, cols, check_cover.TriangleIndex(tris)), [])
        self.assertIn((1, -1), self.wall.buried_faces(cols))
        self.assertNotIn((1, 1), self.wall.buried_faces(cols))

    def test_drawn_offset_beyond_tolerance_is_found(self):
        lifted = box('Lifted', (0, -0.1 + 2 * check_cover.TOL, 0), (4, 0.2, 4))
        tris = triangles(lifted)
        self.assertEqual(len(check_cover.uncovered([self.floor], [self.floor], check_cover.TriangleIndex(tris))), 1)
        self.assertTrue(check_cover.stray(tris, [self.floor]))

    def test_stray_floor_is_found(self):
        far = box('Far', (10, -0.1, 0), (2, 0.2, 2))
        self.assertEqual(len(check_cover.stray(triangles(far), [self.floor, self.wall])), len(triangles(far)))

    def test_point_triangle_distance(self):
        t = ((0, 0, 0), (1, 0, 0), (0, 0, 1))
        for p, want in [((0.2, 0.5, 0.2), 0.5), ((-1, 0, 0), 1.0), ((1, 0, 1), 0.5 ** 0.5), ((0.5, 0, -2), 2.0)]:
            self.assertAlmostEqual(check_cover.point_triangle(p, t), want, places=6)


def glb(path, uv1):
    """A one-triangle glb, with light-map UVs uv1 (None: without a second UV set)."""
    pos = struct.pack('<9f', 0, 0, 0, 1, 0, 0, 0, 0, 1)
    blob = pos + (struct.pack('<6f', *uv1) if uv1 else b'')
    attrs = {'POSITION': 0}
    views = [{'buffer': 0, 'byteOffset': 0, 'byteLength': 36}]
    accs = [{'bufferView': 0, 'componentType': 5126, 'count': 3, 'type': 'VEC3'}]
    if uv1:
        attrs['TEXCOORD_1'] = 1
        views.append({'buffer': 0, 'byteOffset': 36, 'byteLength': 24})
        accs.append({'bufferView': 1, 'componentType': 5126, 'count': 3, 'type': 'VEC2'})
    doc = json.dumps({'asset': {'version': '2.0'}, 'buffers': [{'byteLength': len(blob)}],
                      'bufferViews': views, 'accessors': accs,
                      'meshes': [{'name': 'mesh', 'primitives': [{'attributes': attrs}]}]}).encode()
    doc += b' ' * (-len(doc) % 4)
    body = struct.pack('<I4s', len(doc), b'JSON') + doc + struct.pack('<I4s', len(blob), b'BIN\0') + blob
    with open(path, 'wb') as f:
        f.write(struct.pack('<4sII', b'glTF', 2, 12 + len(body)) + body)


class GlbTest(unittest.TestCase):
    def test_light_map_uvs_are_required_and_in_range(self):
        with tempfile.TemporaryDirectory() as d:
            path = os.path.join(d, 'set.glb')
            glb(path, [0, 0, 1, 0, 0, 1])
            tris = check_cover.glb_triangles(path)
            self.assertEqual(tris, [((0, 0, 0), (-1, 0, 0), (0, 0, 1))])  # x mirrored
            for uv1, why in [(None, 'no second UV set'), ([0, 0, 1.5, 0, 0, 1], 'unit square')]:
                glb(path, uv1)
                with self.assertRaisesRegex(ValueError, why):
                    check_cover.glb_triangles(path)


if __name__ == '__main__':
    unittest.main()
