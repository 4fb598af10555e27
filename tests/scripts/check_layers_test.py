#!/usr/bin/env python3
"""scripts/check_layers.py passes a tree whose includes point down and names file and line of
each one that does not (an upward include, the engine reaching the game, a "../" path)."""
import os
import subprocess
import sys
import tempfile

CHECK = os.path.join(os.path.dirname(os.path.abspath(__file__)), '../../scripts/check_layers.py')


def tree(root, files):
    for path, text in files.items():
        full = os.path.join(root, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, 'w') as f:
            f.write(text)


def check(files):
    with tempfile.TemporaryDirectory() as root:
        tree(root, files)
        r = subprocess.run([sys.executable, CHECK, os.path.join(root, 'src'), 'low', 'high'],
                           capture_output=True, text=True)
        return r.returncode, r.stdout


def main():
    base = {'src/low/A.h': '#pragma once\n', 'src/high/B.h': '#include "low/A.h"\n',
            'src/platform/core/C.h': '#include "core/D.h"\n#include <vector>\n'}
    failures = []
    rc, out = check(base)
    if rc != 0:
        failures.append('a clean tree failed:\n' + out)
    cases = [
        ({'src/low/A.cpp': '#include "low/A.h"\n\n  #include "high/B.h"\n'},
         'src/low/A.cpp:3: low/ includes "high/B.h" from high/'),
        ({'src/platform/core/C.cpp': '#include "low/A.h"\n'},
         'src/platform/core/C.cpp:1: the engine layer includes the game\'s "low/A.h"'),
        ({'src/high/E.cpp': '#include "../low/A.h"\n'},
         'src/high/E.cpp:1: includes "../low/A.h" through ".."'),
    ]
    for extra, line in cases:
        rc, out = check(dict(base, **extra))
        if rc != 1 or line not in out:
            failures.append('expected exit 1 and %r, got %d:\n%s' % (line, rc, out))
    for f in failures:
        print('FAIL ' + f)
    return 1 if failures else 0


if __name__ == '__main__':
    sys.exit(main())
