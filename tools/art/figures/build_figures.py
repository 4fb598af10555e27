"""Builds the figures' glb files:

  blender -b --factory-startup --python tools/art/figures/build_figures.py -- \
      [granny grandpa dog hand] [--out assets/models] [--still DIR [--pose CLIP:FRAME]]

Each figure is modelled, rigged, weighted, textured (a baked 512 px albedo)
and animated here from code; `--still` also renders a dark test shot of each
for a look at the silhouettes.
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import bpy  # noqa: E402

import figlib as fl  # noqa: E402
import human  # noqa: E402


def human_figure(params):
    name = params["name"]
    fl.clear_scene()
    rig = human.make_rig(params)
    arm = rig.build(name)
    soup = human.build_body(params, rig)
    body = fl.procedural_material(name + "Body", weave=0.12)
    eyes = fl.eye_material(name + "Eyes")
    mesh = fl.build_mesh(name + "Mesh", soup, rig, arm, [body, eyes])
    fl.unwrap(mesh, soup)
    fl.bake_albedo(mesh, body, 512, name + "_albedo")
    for clip, make in human.CLIPS:
        frames, pose = make(rig, params)
        fl.key_clip(rig, clip, frames, pose)
    cycle = human.WALK_FRAMES / fl.FPS
    # the game scales the walk's playback by agent speed / (stride / cycle)
    arm["gaits"] = {"walk": {"stride": params["stride"], "cycle": cycle}}
    arm["feet"] = "FootL FootR"
    return arm, mesh, soup.tris()


FIGURES = {
    "granny": lambda: human_figure(__import__("granny").PARAMS),
    "grandpa": lambda: human_figure(__import__("grandpa").PARAMS),
    "dog": lambda: __import__("dog").build(),
    "hand": lambda: __import__("hand").build(),
}


def main(argv):
    names, out, still, pose = [], os.path.join(HERE, "..", "..", "..", "assets", "models"), None, ("idle", 20)
    it = iter(argv)
    for a in it:
        if a == "--out":
            out = next(it)
        elif a == "--still":
            still = next(it)
        elif a == "--pose":  # CLIP:FRAME for the still
            c, f = next(it).split(":")
            pose = (c, int(f))
        else:
            names.append(a)
    os.makedirs(out, exist_ok=True)
    for n in names or list(FIGURES):
        arm, mesh, tris = FIGURES[n]()
        path = os.path.abspath(os.path.join(out, n + ".glb"))
        fl.export_glb(path, [arm, mesh])
        print("figure %s: %d triangles -> %s" % (n, tris, path))
        if still:
            import still as st
            st.render(arm, mesh, os.path.join(still, n + ".png"), action=pose[0], frame=pose[1])


main(sys.argv[sys.argv.index("--") + 1:] if "--" in sys.argv else [])
