# The art pipeline's shared code. Scripts under tools/art/ run inside Blender (`blender -b
# --factory-startup --python SCRIPT -- ARGS`) and import it after `import _path` (see
# tools/art/README.md); the modules that do not touch bpy (record, pngio, glb) also run under a
# plain python3.
