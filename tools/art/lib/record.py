# What an output was made from, stored inside the output so that a test can tell, without
# Blender, whether it is stale.
#
# The record is a JSON object kept under the key "duskhouse" (a glb's asset.extras, a PNG's tEXt
# chunk):
#   "command": what rebuilds the output, for the message of a stale check;
#   "files":   {repo path: FNV-1a 64 of the file's bytes, 16 hex digits} for every script and
#              data file the output was made from;
#   "values":  [{"file", "object", "component", "value"}]: numbers read from scene or prefab
#              JSON (a collider's size, a lamp's colour), kept as values rather than as the
#              file's hash, so that editing some other object of a scene stales nothing;
#   "hash":    FNV-1a 64 over "files" and "values" in a canonical order, one figure to compare.
# tests/app/ArtFreshTest.cpp recomputes "files" and reads "values" back from the scenes.
import json
import os
import sys

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), '..', '..', '..'))
LIB = os.path.dirname(os.path.abspath(__file__))
KEY = 'duskhouse'


def fnv1a64(data, h=0xcbf29ce484222325):
    for b in data:
        h = ((h ^ b) * 0x100000001b3) & 0xFFFFFFFFFFFFFFFF
    return h


def file_hash(rel):
    with open(os.path.join(ROOT, rel), 'rb') as f:
        return '%016x' % fnv1a64(f.read())


def rel(path):
    return os.path.relpath(os.path.abspath(path), ROOT).replace(os.sep, '/')


def lib_files():
    """The modules of the shared library this process has loaded (and the package's
    __init__): a change to any of them stales what the process makes. The texture bakes never
    load mesh.py, so a change to the modelling code leaves the textures fresh."""
    loaded = {os.path.abspath(getattr(m, '__file__', '') or '') for m in list(sys.modules.values())}
    return sorted(rel(os.path.join(LIB, n)) for n in os.listdir(LIB)
                  if n.endswith('.py') and (n == '__init__.py' or os.path.join(LIB, n) in loaded))


def find_object(node, name):
    """Depth-first search for the object called `name` in a scene or prefab JSON tree."""
    if isinstance(node, dict):
        if node.get('name') == name:
            return node
        for k in ('objects', 'children'):
            for child in node.get(k, []) or []:
                hit = find_object(child, name)
                if hit is not None:
                    return hit
    elif isinstance(node, list):
        for child in node:
            hit = find_object(child, name)
            if hit is not None:
                return hit
    return None


def read_component(file, obj, component, keys):
    """The fields `keys` of the first `component` of object `obj` in the JSON file `file` (repo
    path). A missing object or component is an error: the asset would be made for nothing."""
    with open(os.path.join(ROOT, file), encoding='utf-8') as f:
        tree = json.load(f)
    o = find_object(tree, obj)
    if o is None:
        raise KeyError('%s has no object "%s"' % (file, obj))
    for c in o.get('components', []) or []:
        if c.get('type') == component:
            return {k: c.get(k) for k in keys}  # None: not set, the engine's default
    raise KeyError('%s: object "%s" has no %s' % (file, obj, component))


class Record:
    """Collects the inputs of one output while it is being made."""

    def __init__(self, command, files=()):
        self.command = command
        self.files = set(lib_files())
        for f in files:
            self.add_file(f)
        self.values = []

    def add_file(self, path):
        self.files.add(rel(os.path.join(ROOT, path)))  # repo-relative or absolute

    def value(self, file, obj, component, keys):
        """Reads scene values and remembers them as an input; returns them."""
        v = read_component(file, obj, component, keys)
        entry = {'file': file, 'object': obj, 'component': component, 'value': v}
        if entry not in self.values:
            self.values.append(entry)
        return v

    def as_json(self):
        files = {f: file_hash(f) for f in sorted(self.files)}
        canon = ''.join('%s=%s\n' % kv for kv in sorted(files.items()))
        canon += ''.join('%s#%s#%s\n' % (v['file'], v['object'], v['component'])
                         for v in self.values)
        return {'command': self.command, 'files': files, 'values': self.values,
                'hash': '%016x' % fnv1a64(canon.encode('utf-8'))}
