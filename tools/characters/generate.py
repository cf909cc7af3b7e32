#!/usr/bin/env python3
"""Writes the characters' content from the bodies and the looks' recipes:
meshes, palette textures and materials, face sprites, clips, animation
controllers, one template per look and the characters showroom scene.

Usage: tools/characters/generate.py [--content DIR]   (default: content/ of this repository)
"""
import argparse
import copy
import glob
import json
import os

import body as bodies
import clips
import faces
from meshbuild import MeshBuilder
from paint import palette_png

HERE = os.path.dirname(os.path.abspath(__file__))
SWATCHES = ["skin", "hair", "shirt", "sleeve", "forearm", "hand", "pants", "shin", "shoe"]
STATES = {
    # state name -> clip name, whether it repeats
    "enemy": [("idle-simple", "idle-simple", True), ("walk", "walk", True), ("attack", "attack", True),
              ("throw", "throw", True), ("suspended", "suspended", True), ("lying-back", "lying-back", False)],
    "hostage": [("fear", "fear", True), ("happy", "happy", True), ("laying", "lying-back", False)],
}


class Writer:
    def __init__(self, root):
        self.root = root

    def json(self, path, value):
        full = os.path.join(self.root, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "w") as f:
            f.write(pretty_json(value) + "\n")
        return path

    def path(self, path):
        full = os.path.join(self.root, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        return full


def pretty_json(value, indent=0, width=110):
    """Indented JSON that keeps short values on one line and wraps long
    lists of numbers, so that generated files stay small and diffable."""
    flat = json.dumps(value, separators=(", ", ": "))
    if len(flat) + indent <= width or not isinstance(value, (dict, list)) or not value:
        return flat
    pad, inner = " " * indent, " " * (indent + 2)
    if isinstance(value, list) and all(isinstance(v, (int, float)) for v in value):
        lines, line = [], ""
        for v in value:
            item = json.dumps(v)
            if line and len(inner) + len(line) + len(item) + 2 > width:
                lines.append(inner + line.rstrip(", "))
                line = ""
            line += item + ", "
        lines.append(inner + line.rstrip(", "))
        return "[\n" + ",\n".join(lines) + "\n" + pad + "]"
    if isinstance(value, list):
        items = [inner + pretty_json(v, indent + 2, width) for v in value]
    else:
        items = [inner + json.dumps(k) + ": " + pretty_json(v, indent + 2, width)
                 for k, v in value.items()]
    opening, closing = ("[", "]") if isinstance(value, list) else ("{", "}")
    return opening + "\n" + ",\n".join(items) + "\n" + pad + closing


def swatch_uv():
    return {name: (round((i + 0.5) / len(SWATCHES), 5), 0.5) for i, name in enumerate(SWATCHES)}


def write_meshes(writer, body_names):
    counts = {}
    for name in body_names:
        b = bodies.load(HERE, name)
        mesh = b.build_mesh(MeshBuilder(swatch_uv()))
        counts[name] = mesh.triangle_count()
        writer.json(f"meshes/characters/{name}.json", mesh.asset())
    club = MeshBuilder({"wood": (0.5, 0.5)})
    club.limb((0, 0.5, 0), 0.4, 0.062, 0.03, "wood", -1, 10, 3, 2)
    club.limb((0, 0.1, 0), 0.12, 0.034, 0.036, "wood", -1, 8, 2, 1)
    asset = club.asset()
    del asset["boneIndices"], asset["uv"]
    writer.json("meshes/characters/club.json", asset)
    counts["club"] = club.triangle_count()
    return counts


def write_clips(writer, body, states):
    made = {}
    sets = clips.enemy_clips(body) if states == "enemy" else clips.hostage_clips(body)
    for clip in sets:
        made[clip.name] = writer.json(f"clips/characters/{body.name}/{clip.name}.json", clip.asset(body))
    return made


def write_controller(writer, look, made):
    states = []
    for state, clip, loop in STATES[look["states"]]:
        entry = {"name": state, "clip": {"asset": made[clip]}}
        if not loop:
            entry["loop"] = False
        states.append(entry)
    controller = {"type": "Engine::AnimatorController", "_states": states, "_defaultState": states[0]["name"]}
    return writer.json(f"animators/characters/{look['key']}.json", controller)


def write_material(writer, look):
    key = look["key"]
    palette_png(writer.path(f"materials/characters/{key}.png"), [look["palette"][s] for s in SWATCHES])
    return writer.json(f"materials/characters/{key}.json", {
        "type": "Engine::Material", "_color": [1, 1, 1, 1], "_texture": f"materials/characters/{key}.png",
        "_shading": 0, "_wrap": 0.5, "_rimColor": [0.3, 0.3, 0.34, 1], "_rimPower": 3})


def look_tree(look, body, assets):
    """The look's object tree; ids are the parts' lower camel case names."""
    layer, s = look["layer"], body.scale
    hr = body.p["head"]

    def node(name, position, components, children=(), **extra):
        made = {"name": name, "id": bodies.Body.ref(name), "layer": layer}
        made.update(extra)
        if position is not None:
            made["position"] = [round(v, 5) for v in position]
        made["components"] = list(components)
        if children:
            made["children"] = list(children)
        return made

    def face():
        center = hr["center"]
        k = round(hr["radii"][0] * s / 0.235, 4)
        eyes = [node(side + "Eye", [-sign * 0.072, 0.018, -0.004],
                     [{"type": "Engine::SpriteRenderer", "_sprite": {"asset": assets["eye"]}}])
                for side, sign in bodies.SIDES]
        return node("Face", [center[0] * s, center[1] * s, (center[2] + hr["radii"][2]) * s + 0.012],
                    [{"type": "Engine::SpriteRenderer", "_sprite": {"asset": assets["mouth"]}}]
                    + copy.deepcopy(look["faceComponents"]), eyes, rotation=[0, 180, 0], scale=[k, k, k])

    def prop():
        hand = body.p["hand"]["center"]
        return node("Club", [hand[0] * s, hand[1] * s, hand[2] * s],
                    [{"type": "Engine::MeshFilter", "_mesh": {"asset": assets["club-mesh"]}},
                     {"type": "Engine::MeshRenderer", "_material": {"asset": assets["club-material"]}}],
                    rotation=[80, 0, 0], scale=[s, s, s])

    def part(index):
        p = body.parts[index]
        children = [part(i) for i, c in enumerate(body.parts) if c["parent"] == p["name"]]
        if p["name"] == "Head":
            children.insert(0, face())
        if p["name"] == "RightHand" and look.get("prop"):
            children.append(prop())
        return node(p["name"], p["position"], body.physics(p["name"]), children)

    skin = {"type": "Engine::SkinnedMeshRenderer", "_mesh": {"asset": assets["mesh"]},
            "_material": {"asset": assets["material"]},
            "_bones": [{"ref": bodies.Body.ref(p["name"])} for p in body.parts]}
    model = node("Model", None, [{"type": "Engine::Animator", "_controller": {"asset": assets["controller"]}}]
                 + copy.deepcopy(look["modelComponents"]),
                 [node("Body", None, [skin]), part(0)])
    root = node(look["name"], None, copy.deepcopy(look["components"]), [model] + copy.deepcopy(look["children"]),
                tag=look["tag"])
    root["id"] = "root"
    return root


def prefixed(tree, prefix):
    """A copy of a tree whose ids (and the refs to them) carry a prefix, so
    that several trees share one scene file."""
    tree = copy.deepcopy(tree)

    def walk(value):
        if isinstance(value, dict):
            for key in ("id", "ref"):
                if isinstance(value.get(key), str):
                    value[key] = prefix + value[key]
            for v in value.values():
                walk(v)
        elif isinstance(value, list):
            for v in value:
                walk(v)

    walk(tree)
    return tree



def showroom(looks):
    objects = [
        {"name": "Settings", "components": [{"type": "Engine::SceneRenderSettings",
                                              "_skybox": {"asset": "materials/showroom/sky.json"},
                                              "_ambientLight": [0.45, 0.46, 0.52, 1]}]},
        {"name": "Main Camera", "tag": "MainCamera", "position": [0, 1.9, -6.2], "rotation": [8, 0, 0],
         "components": [{"type": "Engine::Camera", "_isMain": True, "_fieldOfView": 50}]},
        {"name": "Sun", "rotation": [40, 25, 0], "components": [{"type": "Engine::Light", "_intensity": 0.95}]},
        {"name": "Ground", "layer": "Ground", "scale": [3, 1, 3], "components": [
            {"type": "Engine::MeshFilter", "_primitive": 5},
            {"type": "Engine::MeshRenderer", "_material": {"asset": "materials/showroom/ground.json"}}],
         "children": [{"name": "Floor", "layer": "Ground", "position": [0, -0.5, 0], "components": [
             {"type": "Engine::BoxCollider", "_size": [10, 1, 10]}]}]},
    ]
    places = {"melee": [-1.0, 0, 0], "hostage": [1.0, 0, 0], "boss": [0, 0, 2.4]}
    for look, tree in looks:
        key = look["key"]
        tree = prefixed(tree, key + "-")
        tree["position"] = places.get(key, [0, 0, 0])
        tree["rotation"] = [0, 180, 0]
        model = tree["children"][0]
        model["components"].append({"type": "Engine::AnimatorPlaylist",
                                    "_states": [state for state, _, _ in STATES[look["states"]]],
                                    "_seconds": 3.0, "_fadeSeconds": 0.3})
        objects.append(tree)
    return {"objects": objects}


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--content", default=os.path.join(HERE, "..", "..", "content"))
    args = parser.parse_args()
    writer = Writer(os.path.normpath(args.content))

    looks = []
    for path in sorted(glob.glob(os.path.join(HERE, "looks", "*.json"))):
        with open(path) as f:
            look = json.load(f)
        look["key"] = os.path.splitext(os.path.basename(path))[0]
        looks.append(look)

    counts = write_meshes(writer, sorted({look["body"] for look in looks}))
    shared = faces.write(writer)
    shown = []
    for look in looks:
        body = bodies.load(HERE, look["body"])
        made = write_clips(writer, body, look["states"])
        assets = {"mesh": f"meshes/characters/{body.name}.json", "material": write_material(writer, look),
                  "controller": write_controller(writer, look, made), "eye": shared["eye"],
                  "mouth": shared[look["mouth"]], "club-mesh": "meshes/characters/club.json",
                  "club-material": shared["club-material"]}
        writer.json(f"templates/characters/{look['key']}.json", {"object": look_tree(look, body, assets)})
        plain = dict(look, components=[], modelComponents=[], faceComponents=[], children=[])
        shown.append((look, look_tree(plain, body, assets)))
    writer.json("scenes/characters.scene.json", showroom(shown))
    for name, count in sorted(counts.items()):
        print(f"{name}: {count} triangles")


if __name__ == "__main__":
    main()
