# The model families. Each module here has ASSETS: {name: Asset} (see _kit.py).
import importlib
import os


def modules():
    folder = os.path.dirname(os.path.abspath(__file__))
    return sorted(n[:-3] for n in os.listdir(folder) if n.endswith('.py') and not n.startswith('_'))


def catalogue():
    """{asset name: (module name, Asset)} over every module."""
    out = {}
    for m in modules():
        for name, asset in importlib.import_module('models.' + m).ASSETS.items():
            if name in out:
                raise SystemExit('asset %s is defined in both %s and %s' % (name, out[name][0], m))
            out[name] = (m, asset)
    return out
