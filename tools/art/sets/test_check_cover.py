# The coverage check finds what it is for: a collider face left undrawn, a floor drawn where no
# collider is, and it does not ask for faces nobody can see.
import os
import sys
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


if __name__ == '__main__':
    unittest.main()
