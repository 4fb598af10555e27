# Lists every model the scripts make and the scene objects meant to draw it, for wiring scenes
# to `"mesh": "models/NAME.glb#mesh"` (the mesh goes on the object named, in place of its
# children's primitives; the object's colliders stay as they are).
#   blender -b --factory-startup --python tools/art/catalogue.py
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import _path  # noqa: E402,F401

from models import catalogue  # noqa: E402

for name, (module, asset) in sorted(catalogue().items()):
    print('models/%s.glb#mesh  %-9s %s' % (name, module, ', '.join(asset.scenes) or '-'))
