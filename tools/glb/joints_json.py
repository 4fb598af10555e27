"""Prints the joint objects of a skinned .glb as scene JSON children, in the engine's axes
(X mirrored: translation (-x, y, z), rotation quaternion (x, -y, -z, w) as Euler degrees
applied Z, then X, then Y), for a SkinnedMeshRenderer to find by name.

    python3 tools/glb/joints_json.py assets/models/granny.glb > joints.json
"""
import json
import math
import struct
import sys


def euler_zxy(q):
    x, y, z, w = q
    ex = math.degrees(math.asin(max(-1.0, min(1.0, 2 * (w * x - y * z)))))
    ey = math.degrees(math.atan2(2 * (w * y + x * z), 1 - 2 * (x * x + y * y)))
    ez = math.degrees(math.atan2(2 * (w * z + x * y), 1 - 2 * (x * x + z * z)))
    return [round(ex, 4), round(ey, 4), round(ez, 4)]


def joints(path):
    data = open(path, "rb").read()
    n = struct.unpack("<I", data[12:16])[0]
    doc = json.loads(data[20:20 + n])
    nodes = doc["nodes"]
    skin = doc["skins"][0]
    members = set(skin["joints"])
    parent = {c: i for i, nd in enumerate(nodes) for c in nd.get("children", [])}

    def obj(i):
        nd = nodes[i]
        t = nd.get("translation", [0, 0, 0])
        q = nd.get("rotation", [0, 0, 0, 1])
        o = {"name": nd.get("name", "node%d" % i), "position": [-t[0], t[1], t[2]],
             "rotation": euler_zxy([q[0], -q[1], -q[2], q[3]])}
        kids = [obj(c) for c in nd.get("children", []) if c in members]
        if kids:
            o["children"] = kids
        return o

    roots = [j for j in skin["joints"] if parent.get(j) not in members]
    return [obj(r) for r in roots]


if __name__ == "__main__":
    print(json.dumps(joints(sys.argv[1]), indent=1))
