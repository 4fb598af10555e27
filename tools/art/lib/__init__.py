# The art pipeline's shared code. Scripts under tools/art/ run inside Blender (`blender -b
# --factory-startup --python SCRIPT -- ARGS`) and import it after `import _path` (see
# tools/art/README.md); record and glb need neither bpy nor numpy and also run under a plain python3.
