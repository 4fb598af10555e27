# A small language over Blender's shader nodes for procedural materials that tile: every
# pattern is a function of the UV square [0, 1)^2 that repeats exactly at its edges.
#
# Noise and Voronoi tile because they are sampled on a torus in 4D: u and v each go once round
# a circle, (cos 2πu, sin 2πu, cos 2πv) is the vector and sin 2πv the W input. A circle of
# circumference n holds about n features, so `periods` is "features per tile" along u and v.
# Exact patterns (boards, bricks, tiles) are built from floor/fract of u·n and v·m with whole n
# and m, and per-cell random values come from White Noise over the cell's wrapped indices.
import math

import bpy

TAU = 2 * math.pi


class Graph:
    """Builds nodes into one material's tree. Every method takes numbers or node sockets and
    returns a socket (or a tuple of them)."""

    def __init__(self, material):
        material.use_nodes = True
        self.tree = material.node_tree
        self.tree.nodes.clear()
        coord = self.tree.nodes.new('ShaderNodeTexCoord')
        sep = self.tree.nodes.new('ShaderNodeSeparateXYZ')
        self.tree.links.new(coord.outputs['UV'], sep.inputs[0])
        self.u, self.v = sep.outputs[0], sep.outputs[1]
        self._torus = {}

    # -- plumbing ---------------------------------------------------------------------------
    def node(self, kind, **settings):
        n = self.tree.nodes.new(kind)
        for k, val in settings.items():
            setattr(n, k, val)
        return n

    def feed(self, socket, val):
        if isinstance(val, bpy.types.NodeSocket):
            self.tree.links.new(val, socket)
        elif isinstance(val, (tuple, list)):
            socket.default_value = tuple(val) + ((1.0,) if len(val) == 3 and
                                                len(socket.default_value) == 4 else ())
        else:
            socket.default_value = val

    def math(self, op, a, b=0.0, c=0.0, clamp=False):
        n = self.node('ShaderNodeMath', operation=op, use_clamp=clamp)
        for i, val in enumerate((a, b, c)):
            self.feed(n.inputs[i], val)
        return n.outputs[0]

    def add(self, a, b): return self.math('ADD', a, b)
    def sub(self, a, b): return self.math('SUBTRACT', a, b)
    def mul(self, a, b): return self.math('MULTIPLY', a, b)
    def floor(self, a): return self.math('FLOOR', a)
    def fract(self, a): return self.math('FRACT', a)
    def mod(self, a, b): return self.math('MODULO', a, b)
    def minimum(self, a, b): return self.math('MINIMUM', a, b)
    def maximum(self, a, b): return self.math('MAXIMUM', a, b)
    def clamp01(self, a): return self.math('ADD', a, 0.0, clamp=True)

    def smooth(self, edge0, edge1, x):
        """0 below edge0, 1 above edge1, smooth between."""
        n = self.node('ShaderNodeMapRange', interpolation_type='SMOOTHSTEP')
        self.feed(n.inputs['Value'], x)
        self.feed(n.inputs['From Min'], edge0)
        self.feed(n.inputs['From Max'], edge1)
        return n.outputs['Result']

    def remap(self, x, lo, hi, to_lo=0.0, to_hi=1.0):
        n = self.node('ShaderNodeMapRange', clamp=True)
        for k, val in (('Value', x), ('From Min', lo), ('From Max', hi), ('To Min', to_lo),
                       ('To Max', to_hi)):
            self.feed(n.inputs[k], val)
        return n.outputs['Result']

    def vec(self, x, y, z):
        n = self.node('ShaderNodeCombineXYZ')
        for i, val in enumerate((x, y, z)):
            self.feed(n.inputs[i], val)
        return n.outputs[0]

    def mix(self, fac, a, b, blend='MIX'):
        """Colours: a where fac is 0, b where it is 1."""
        n = self.node('ShaderNodeMixRGB', blend_type=blend, use_clamp=True)
        self.feed(n.inputs['Fac'], fac)
        self.feed(n.inputs['Color1'], a)
        self.feed(n.inputs['Color2'], b)
        return n.outputs[0]

    def lerp(self, fac, a, b):
        """Numbers: a + (b - a)·fac."""
        return self.add(a, self.mul(fac, self.sub(b, a)))

    def ramp(self, fac, stops, interpolation='LINEAR'):
        """stops: [(position, (r, g, b)), ...] in linear colour."""
        n = self.node('ShaderNodeValToRGB')
        n.color_ramp.interpolation = interpolation
        els = n.color_ramp.elements
        while len(els) < len(stops):
            els.new(0.5)
        for el, (pos, rgb) in zip(els, stops):
            el.position = pos
            el.color = tuple(rgb) + (1.0,)
        self.feed(n.inputs[0], fac)
        return n.outputs[0]

    def grey(self, colour):
        n = self.node('ShaderNodeRGBToBW')
        self.feed(n.inputs[0], colour)
        return n.outputs[0]

    # -- tiling noise -----------------------------------------------------------------------
    def torus(self, pu, pv, u=None, v=None):
        """4D coordinates that go round once per tile: (vector, w), about pu × pv unit cells.
        u, v default to the UV; pass other whole-period functions of them to warp."""
        key = (pu, pv, u, v)
        if key in self._torus:
            return self._torus[key]
        u = self.u if u is None else u
        v = self.v if v is None else v
        au, av = self.mul(u, TAU), self.mul(v, TAU)
        ru, rv = pu / TAU, pv / TAU
        vector = self.vec(self.mul(self.math('COSINE', au), ru), self.mul(self.math('SINE', au), ru),
                          self.mul(self.math('COSINE', av), rv))
        w = self.mul(self.math('SINE', av), rv)
        self._torus[key] = (vector, w)
        return vector, w

    def noise(self, pu, pv, detail=4.0, roughness=0.5, distortion=0.0, seed=0.0, u=None, v=None):
        """Fractal noise, about 0..1 around 0.5: (fac, colour)."""
        vector, w = self.torus(pu, pv, u, v)
        n = self.node('ShaderNodeTexNoise', noise_dimensions='4D')
        self.feed(n.inputs['Vector'], vector)
        self.feed(n.inputs['W'], self.add(w, self.mul(seed, 7.31)))
        n.inputs['Scale'].default_value = 1.0
        n.inputs['Detail'].default_value = detail
        n.inputs['Roughness'].default_value = roughness
        n.inputs['Distortion'].default_value = distortion
        return n.outputs['Fac'], n.outputs['Color']

    def voronoi(self, pu, pv, feature='F1', metric='EUCLIDEAN', randomness=1.0, seed=0.0,
                u=None, v=None):
        """Voronoi cells: (distance, colour) with a random colour per cell; the distance is to
        the nearest edge for feature 'DISTANCE_TO_EDGE'."""
        vector, w = self.torus(pu, pv, u, v)
        n = self.node('ShaderNodeTexVoronoi', voronoi_dimensions='4D', feature=feature,
                      distance=metric)
        self.feed(n.inputs['Vector'], vector)
        self.feed(n.inputs['W'], self.add(w, self.mul(seed, 7.31)))
        n.inputs['Scale'].default_value = 1.0
        n.inputs['Randomness'].default_value = randomness
        return n.outputs['Distance'], n.outputs['Color']

    def random(self, a, b=0.0, seed=0.0):
        """A value in [0, 1) fixed for the whole numbers (a, b): one per cell."""
        n = self.node('ShaderNodeTexWhiteNoise', noise_dimensions='3D')
        self.feed(n.inputs['Vector'], self.vec(a, b, seed))
        return n.outputs['Value']

    # -- exact patterns ---------------------------------------------------------------------
    def grid(self, nu, nv, stagger=0.0, jitter=0.0, seed=0.0):
        """Rows of cells, nu across u and nv along v, every other row shifted by `stagger` of a
        cell, or each row by a random shift up to `jitter` cells: returns a dict with the cell's
        wrapped indices ('col', 'row'), the position inside it ('lu', 'lv' in 0..1), the distance
        to its nearest edge in UV units ('edge') and a random value per cell ('rnd')."""
        row_f = self.mul(self.v, nv)
        row = self.floor(row_f)
        shift = self.mul(self.mod(row, 2.0), stagger)
        if jitter:
            shift = self.add(shift, self.mul(self.random(row, 0.0, seed + 0.5), jitter))
        col_f = self.add(self.mul(self.u, nu), shift)
        col = self.mod(self.floor(col_f), nu)
        lu, lv = self.fract(col_f), self.fract(row_f)
        eu = self.mul(self.minimum(lu, self.sub(1.0, lu)), 1.0 / nu)
        ev = self.mul(self.minimum(lv, self.sub(1.0, lv)), 1.0 / nv)
        return {'col': col, 'row': row, 'lu': lu, 'lv': lv, 'edge': self.minimum(eu, ev),
                'edge_u': eu, 'edge_v': ev, 'rnd': self.random(col, row, seed)}
