# Bakes a procedural material (see shader.py) to three tiling textures with Cycles on the CPU:
#   NAME_color.png   base colour, sRGB, RGB
#   NAME_normal.png  tangent-space normal (OpenGL / glTF convention, +Y up), RGB
#   NAME_rough.png   roughness: grey for non-metals (the material's metallic factor is 0), or
#                    glTF's packing (G roughness, B metallic, R 1) when the material has metal
# Samples and seed are fixed, so a bake repeats byte for byte on the same Blender.
import os

import bpy
import numpy as np

import blend
import pngio
from shader import Graph

SAMPLES = 8          # per texel: anti-aliasing of sharp pattern edges, nothing else is sampled
COLOR_SIZE = 512     # px, square
NORMAL_SIZE = 512
ROUGH_SIZE = 256     # roughness varies slowly; a quarter of the pixels is enough


def _plane():
    bpy.ops.mesh.primitive_plane_add(size=1.0)
    return bpy.context.active_object


def _bake_image(obj, material, name, size, kind):
    img = bpy.data.images.new(name, size, size, alpha=False, float_buffer=True)
    img.colorspace_settings.name = 'Linear'
    nodes = material.node_tree.nodes
    target = nodes.new('ShaderNodeTexImage')
    target.image = img
    for n in nodes:
        n.select = False
    target.select = True
    nodes.active = target
    scene = bpy.context.scene
    scene.cycles.samples = SAMPLES
    scene.render.bake.margin = 0
    bpy.context.view_layer.objects.active = obj
    obj.select_set(True)
    if kind == 'NORMAL':
        bpy.ops.object.bake(type='NORMAL', normal_space='TANGENT')
    else:
        bpy.ops.object.bake(type='EMIT')
    px = np.empty(size * size * 4, dtype=np.float32)
    img.pixels.foreach_get(px)
    nodes.remove(target)
    return px.reshape(size, size, 4)[::-1, :, :3]  # Blender's rows run bottom up


def _srgb(linear):
    x = np.clip(linear, 0.0, 1.0)
    return np.where(x <= 0.0031308, x * 12.92, 1.055 * np.power(x, 1 / 2.4) - 0.055)


def _u8(x):
    return (np.clip(x, 0.0, 1.0) * 255.0 + 0.5).astype(np.uint8)


def bake(name, build, record_for):
    """build(Graph) returns {'color': socket, 'rough': socket or number, 'height': socket,
    'bump': strength 0..1, 'metal': socket or number (default 0)}. record_for(path) gives the
    record to store in each file. Returns the written paths."""
    blend.reset()
    obj = _plane()
    material = bpy.data.materials.new(name)
    obj.data.materials.append(material)
    g = Graph(material)
    sockets = build(g)
    out = g.node('ShaderNodeOutputMaterial')
    emit = g.node('ShaderNodeEmission')
    g.tree.links.new(emit.outputs[0], out.inputs['Surface'])
    paths = []

    def write(suffix, img):
        path = os.path.join(blend.TEXTURES, '%s_%s.png' % (name, suffix))
        pngio.write(path, img, record_for(path))
        paths.append(path)

    g.feed(emit.inputs['Color'], sockets['color'])
    write('color', _u8(_srgb(_bake_image(obj, material, name + '_c', COLOR_SIZE, 'EMIT'))))

    rough = g.vec(sockets['rough'], sockets['rough'], sockets['rough'])
    g.feed(emit.inputs['Color'], rough)
    r = _bake_image(obj, material, name + '_r', ROUGH_SIZE, 'EMIT')[:, :, 0]
    metal = sockets.get('metal', 0.0)
    if isinstance(metal, (int, float)) and metal == 0:
        write('rough', _u8(r))
    else:
        g.feed(emit.inputs['Color'], g.vec(metal, metal, metal))
        m = _bake_image(obj, material, name + '_m', ROUGH_SIZE, 'EMIT')[:, :, 0]
        write('rough', _u8(np.stack([np.ones_like(r), r, m], axis=2)))

    bsdf = g.node('ShaderNodeBsdfPrincipled')
    bump = g.node('ShaderNodeBump')
    g.feed(bump.inputs['Height'], sockets['height'])
    bump.inputs['Strength'].default_value = sockets.get('bump', 0.5)
    bump.inputs['Distance'].default_value = sockets.get('distance', 0.02)
    g.tree.links.new(bump.outputs['Normal'], bsdf.inputs['Normal'])
    g.tree.links.new(bsdf.outputs[0], out.inputs['Surface'])
    write('normal', _u8(_bake_image(obj, material, name + '_n', NORMAL_SIZE, 'NORMAL')))
    return paths
