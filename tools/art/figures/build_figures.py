"""Builds the figures' glb files (assets/models/NAME.glb) and their albedo
textures (assets/textures/NAME_albedo.png):

  blender -b --factory-startup --python tools/art/figures/build_figures.py -- \
      [granny grandpa dog hand] [--still DIR [--pose CLIP:FRAME]]

Each figure is modelled, rigged, weighted, textured (a baked albedo) and
animated here from code; `--still` also renders dark test shots of each for a
look at the silhouettes. The outputs carry the record of their inputs (the
shared tools/art/lib), so a stale figure fails the art freshness test.
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
for p in (os.path.join(HERE, "..", "lib"), HERE):
    if p not in sys.path:
        sys.path.insert(0, p)

import blend  # noqa: E402
import export  # noqa: E402
import pngio  # noqa: E402,F401  (loaded before any record is made, so it is one of its inputs)
import record  # noqa: E402

import figlib as fl  # noqa: E402
import human  # noqa: E402


def texture(name):
    return os.path.join(blend.TEXTURES, name + "_albedo.png")


def human_figure(params, rec):
    name = params["name"]
    fl.clear_scene()
    rig = human.make_rig(params)
    arm = rig.build(name)
    soup = human.build_body(params, rig)
    body = fl.procedural_material(name + "Body", weave=0.12)
    eyes = fl.eye_material(name + "Eyes")
    mesh = fl.build_mesh(name + "Mesh", soup, rig, arm, [body, eyes])
    fl.unwrap(mesh, soup)
    fl.bake_albedo(mesh, body, 512, name + "_albedo", texture(name), rec.as_json())
    for clip, make in human.CLIPS:
        frames, pose = make(rig, params)
        fl.key_clip(rig, clip, frames, pose)
    cycle = human.WALK_FRAMES / fl.FPS
    # the game scales the walk's playback by agent speed / (stride / cycle)
    gaits = {"walk": {"stride": params["stride"], "cycle": cycle, "feet": ["FootL", "FootR"]}}
    return arm, mesh, soup.tris(), gaits


# figure: (its own scripts besides this one and figlib, builder)
FIGURES = {
    "granny": (["human.py", "granny.py"], lambda rec: human_figure(__import__("granny").PARAMS, rec)),
    "grandpa": (["human.py", "grandpa.py"], lambda rec: human_figure(__import__("grandpa").PARAMS, rec)),
    "dog": (["dog.py"], lambda rec: __import__("dog").build(rec, texture("dog"))),
    "hand": (["hand.py"], lambda rec: __import__("hand").build(rec, texture("hand"))),
}


def main(argv):
    names, still, pose = [], None, ("idle", 20)
    it = iter(argv)
    for a in it:
        if a == "--still":
            still = next(it)
        elif a == "--pose":  # CLIP:FRAME for the still
            c, f = next(it).split(":")
            pose = (c, int(f))
        else:
            names.append(a)
    for n in blend.pick(names, FIGURES):
        own, build = FIGURES[n]
        rec = record.Record("blender -b --factory-startup --python tools/art/figures/build_figures.py -- " + n,
                            [os.path.join(HERE, f) for f in ["build_figures.py", "figlib.py"] + own])
        arm, mesh, tris, gaits = build(rec)
        path = export.glb_file(arm, n, rec.as_json(), **fl.EXPORT)
        if gaits:
            fl.set_node_extras(path, arm.name, {"gaits": gaits})
        print("figure %s: %d triangles -> %s" % (n, tris, path))
        if still:
            import still as st
            st.render(arm, mesh, os.path.join(still, n + ".png"), action=pose[0], frame=pose[1])


main(sys.argv[sys.argv.index("--") + 1:] if "--" in sys.argv else [])
