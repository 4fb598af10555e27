# Imported first by every script under tools/art/: puts the shared library and this folder on
# Blender's module path (Blender does not add the script's own folder).
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
for p in (os.path.join(HERE, 'lib'), HERE):
    if p not in sys.path:
        sys.path.insert(0, p)
