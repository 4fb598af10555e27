# glTF export of one model: Blender's own exporter writes .gltf + .bin next to the target with
# the textures left where they are, then glb.pack makes the .glb with the record inside.
import os

import bpy

import blend
import glb


def glb_file(ob, name, record, **options):
    """Writes assets/models/NAME.glb from object `ob` (its children too); returns the path.
    options go to the exporter over the defaults below (figures pass export_animations=True)."""
    path = os.path.join(blend.MODELS, name + '.glb')
    tmp = os.path.join(blend.MODELS, name + '.gltf')
    bpy.ops.object.select_all(action='DESELECT')
    ob.select_set(True)
    for child in ob.children_recursive:
        child.select_set(True)
    settings = dict(export_format='GLTF_SEPARATE', use_selection=True,
                    export_keep_originals=True, export_tangents=True, export_apply=True,
                    export_extras=True, export_yup=True, export_cameras=False,
                    export_lights=False, export_animations=False, check_existing=False)
    settings.update(options)
    bpy.ops.export_scene.gltf(filepath=tmp, **settings)
    glb.pack(tmp, path, record)
    return path
