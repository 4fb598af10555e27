"""Prints the animations of a skinned .glb as clips for an Animation or an animator
controller (anim/AnimationClip.h), in the engine's axes (X mirrored: translation (-x, y, z),
rotation quaternion (x, -y, -z, w) as Euler degrees applied Z, then X, then Y, each axis
unwrapped so that linear keys never swing the long way round). Tracks are named by the
joints' paths below the animated object; `--under PATH` puts them below a child
("Armature"). Scale tracks pass through; "step" samplers stay step, the others are linear.

    python3 tools/glb/clips_json.py assets/models/granny.glb [--under PATH] [--loop a,b]
"""
import json
import math
import struct
import sys

sys.path.insert(0, __file__.rsplit("/", 1)[0])
from joints_json import euler_zxy  # noqa: E402


def read(doc, bin_, index):
    acc = doc["accessors"][index]
    view = doc["bufferViews"][acc["bufferView"]]
    comps = {"SCALAR": 1, "VEC3": 3, "VEC4": 4}[acc["type"]]
    if acc["componentType"] != 5126:
        raise SystemExit("only float animation data is converted")
    start = view.get("byteOffset", 0) + acc.get("byteOffset", 0)
    stride = view.get("byteStride", 4 * comps)
    return [list(struct.unpack_from("<%df" % comps, bin_, start + i * stride))
            for i in range(acc["count"])]


def unwrap(prev, angles):
    out = []
    for p, a in zip(prev, angles):
        while a - p > 180:
            a -= 360
        while a - p < -180:
            a += 360
        out.append(round(a, 3))
    return out


def clips(path, under="", loops=()):
    data = open(path, "rb").read()
    n = struct.unpack("<I", data[12:16])[0]
    doc = json.loads(data[20:20 + n])
    bin_ = data[20 + n + 8:]
    nodes = doc["nodes"]
    parent = {c: i for i, nd in enumerate(nodes) for c in nd.get("children", [])}
    joints = set(doc["skins"][0]["joints"])

    def node_path(i):
        parts = []
        while i is not None and i in joints:
            parts.append(nodes[i].get("name", "node%d" % i))
            i = parent.get(i)
        p = "/".join(reversed(parts))
        return under + "/" + p if under else p

    out = {}
    for anim in doc.get("animations", []):
        tracks, length = [], 0.0
        for ch in anim["channels"]:
            node, what = ch["target"].get("node"), ch["target"]["path"]
            if node not in joints or what not in ("translation", "rotation", "scale"):
                continue
            s = anim["samplers"][ch["sampler"]]
            times = [t[0] for t in read(doc, bin_, s["input"])]
            values = read(doc, bin_, s["output"])
            keys, prev = [], None
            for t, v in zip(times, values):
                if what == "translation":
                    v = [-v[0], v[1], v[2]]
                elif what == "rotation":
                    e = euler_zxy([v[0], -v[1], -v[2], v[3]])
                    v = e if prev is None else unwrap(prev, e)
                    prev = v
                keys.append([round(t, 4)] + [round(x, 5) for x in v])
            length = max(length, times[-1] if times else 0)
            tracks.append({"path": node_path(node),
                           "property": {"translation": "position"}.get(what, what),
                           "interpolation": "step" if s.get("interpolation") == "STEP" else "linear",
                           "keys": keys})
        clip = {"length": round(length, 4), "tracks": tracks}
        if anim["name"] in loops:
            clip["loop"] = True
        out[anim["name"]] = clip
    return out


if __name__ == "__main__":
    args = sys.argv[1:]
    under = args[args.index("--under") + 1] if "--under" in args else ""
    loops = args[args.index("--loop") + 1].split(",") if "--loop" in args else []
    print(json.dumps(clips(args[0], under, loops)))
