# Materials of the models: the baked textures of tools/art/materials/ behind a Principled BSDF
# laid out the way Blender's glTF exporter understands (base colour image, Normal Map node,
# roughness from the G and metallic from the B channel of one image), so each glTF material
# points at the shared files in assets/textures/ instead of carrying copies.
import importlib
import os

import bpy

import blend

_TILE = 'dh_tile'
TINT = 'dh_tint'
_SET = 'dh_set'


def tile_of(material):
    return material.get(_TILE, 1.0)


def sets_used():
    """The texture sets the materials of the open file use."""
    return sorted({m[_SET] for m in bpy.data.materials if _SET in m})


def material(name, tint=(1, 1, 1), emission=None, variant=None, alpha=None):
    """The material of the baked texture set `name`. tint multiplies the base colour (a painted
    drawer front and a painted wall share one set); emission (linear RGB) is a faint glow so an
    item reads against a dark floor; alpha < 1 blends (glass, water). Materials are shared by
    their (name, variant) key within one file."""
    key = '%s%s' % (name, '_' + variant if variant else '')
    if key in bpy.data.materials:
        return bpy.data.materials[key]
    module = importlib.import_module('materials.' + name)
    m = bpy.data.materials.new(key)
    m[_SET] = name
    m[_TILE] = float(module.TILE)
    m.use_backface_culling = True  # closed meshes: glTF's doubleSided false
    m.use_nodes = True
    nt = m.node_tree
    nt.nodes.clear()
    out = nt.nodes.new('ShaderNodeOutputMaterial')
    bsdf = nt.nodes.new('ShaderNodeBsdfPrincipled')
    nt.links.new(bsdf.outputs[0], out.inputs['Surface'])

    def image(suffix, colour):
        img = bpy.data.images.load(os.path.join(blend.TEXTURES, '%s_%s.png' % (name, suffix)),
                                   check_existing=True)
        img.colorspace_settings.name = 'sRGB' if colour else 'Non-Color'
        node = nt.nodes.new('ShaderNodeTexImage')
        node.image = img
        return node

    col = image('color', True)
    nt.links.new(col.outputs['Color'], bsdf.inputs['Base Color'])
    if tuple(tint) != (1, 1, 1):
        m[TINT] = list(tint)  # glb.pack makes it the baseColorFactor
    rough = image('rough', False)
    sep = nt.nodes.new('ShaderNodeSeparateColor')
    nt.links.new(rough.outputs['Color'], sep.inputs['Color'])
    nt.links.new(sep.outputs['Green'], bsdf.inputs['Roughness'])
    if getattr(module, 'METAL', False):
        nt.links.new(sep.outputs['Blue'], bsdf.inputs['Metallic'])
    else:
        bsdf.inputs['Metallic'].default_value = 0.0
    nrm = image('normal', False)
    nmap = nt.nodes.new('ShaderNodeNormalMap')
    nt.links.new(nrm.outputs['Color'], nmap.inputs['Color'])
    nt.links.new(nmap.outputs['Normal'], bsdf.inputs['Normal'])
    if emission:
        bsdf.inputs['Emission'].default_value = tuple(emission) + (1.0,)
        bsdf.inputs['Emission Strength'].default_value = 1.0
    if alpha is not None and alpha < 1:
        bsdf.inputs['Alpha'].default_value = alpha
        m.blend_method = 'BLEND'
    return m
