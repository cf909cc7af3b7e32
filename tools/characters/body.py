"""A humanoid body from its proportions: the parts (scene objects), the
shapes the skinned mesh is made of, colliders, bodies and joints.

Every part's origin is its joint with its parent, in the rest pose (standing,
arms hanging), with no rest rotations; the character faces +z and its right
side is +x, as every object of the engine. Lengths in the proportion files are of a 1.8 m person and are
multiplied by the body's `scale`.
"""
import json
import os

SIDES = (("Left", -1), ("Right", 1))


def _scaled(values, scale):
    return [round(v * scale, 5) for v in values]


class Body:
    def __init__(self, name, params):
        self.name = name
        self.p = params
        self.scale = params["scale"]
        s = self.scale
        p = params
        foot = p["foot"]
        ankle = foot["radii"][1] - foot["center"][1]
        self.hips_height = ankle + p["lowerLeg"] + p["upperLeg"] - p["hip"][1]
        # (name, parent, local position) in hierarchy order; positions unscaled.
        parts = [("Hips", None, [0, self.hips_height, 0]),
                 ("Spine", "Hips", [0, p["spine"], 0]),
                 ("Chest", "Spine", [0, p["chest"], 0]),
                 ("Head", "Chest", [0, p["neck"], 0])]
        for side, sign in SIDES:
            parts += [(side + "UpperArm", "Chest", [sign * p["shoulder"][0], p["shoulder"][1], 0]),
                      (side + "LowerArm", side + "UpperArm", [0, -p["upperArm"], 0]),
                      (side + "Hand", side + "LowerArm", [0, -p["lowerArm"], 0])]
        for side, sign in SIDES:
            parts += [(side + "UpperLeg", "Hips", [sign * p["hip"][0], p["hip"][1], 0]),
                      (side + "LowerLeg", side + "UpperLeg", [0, -p["upperLeg"], 0]),
                      (side + "Foot", side + "LowerLeg", [0, -p["lowerLeg"], 0])]
        self.parts = [{"name": n, "parent": parent, "position": _scaled(pos, s)} for n, parent, pos in parts]
        self.index = {part["name"]: i for i, part in enumerate(self.parts)}
        self.ground_clearance = p["pelvis"]["radii"][2] * s  # hips above the floor when lying on the back

    def rest_position(self, name):
        """The part's origin in the model's space at rest."""
        x, y, z = 0.0, 0.0, 0.0
        while name:
            part = self.parts[self.index[name]]
            x, y, z = x + part["position"][0], y + part["position"][1], z + part["position"][2]
            name = part["parent"]
        return x, y, z

    def path(self, name):
        """The part's path below the model, for clips."""
        names = []
        while name:
            names.append(name)
            name = self.parts[self.index[name]]["parent"]
        return "/".join(reversed(names))

    # --- the mesh ---------------------------------------------------------------------------

    def build_mesh(self, builder):
        p, s = self.p, self.scale

        def at(part, offset):
            o = self.rest_position(part)
            return (o[0] + offset[0] * s, o[1] + offset[1] * s, o[2] + offset[2] * s)

        def blob(part, shape, swatch, segments=12, rings=8, grow=(1, 1, 1), shift=(0, 0, 0)):
            center = [shape["center"][i] + shift[i] for i in range(3)]
            radii = [shape["radii"][i] * grow[i] * s for i in range(3)]
            builder.ellipsoid(at(part, center), radii, swatch, self.index[part], segments, rings)

        blob("Hips", p["pelvis"], "pants", 14, 8)
        blob("Spine", p["belly"], "shirt", 14, 8)
        blob("Chest", p["torso"], "shirt", 14, 8)
        head = p["head"]
        hr = head["radii"]
        builder.limb(at("Head", (0, 0.07, 0)), 0.09 * s, 0.075 * s, 0.075 * s, "skin", self.index["Head"], 10, 2, 1)
        blob("Head", head, "skin", 16, 10)
        # Hair (or a cap) covers the crown and the back of the head.
        blob("Head", head, "hair", 16, 9, grow=(1.06, 0.9, 1.06), shift=(0, 0.06 * hr[1] / 0.22, -0.035))
        for side, sign in SIDES:
            ear = {"center": [sign * (hr[0] - 0.008), head["center"][1] - 0.005, head["center"][2] - 0.01],
                   "radii": [0.035, 0.055, 0.04]}
            blob("Head", ear, "skin", 8, 5)
        arm, leg = p["armRadius"], p["legRadius"]
        for side, _ in SIDES:
            builder.limb(at(side + "UpperArm", (0, 0, 0)), p["upperArm"] * s, arm[0] * s, arm[1] * s, "sleeve",
                         self.index[side + "UpperArm"])
            builder.limb(at(side + "LowerArm", (0, 0, 0)), p["lowerArm"] * s, arm[2] * s, arm[3] * s, "forearm",
                         self.index[side + "LowerArm"])
            blob(side + "Hand", p["hand"], "hand", 10, 6)
            builder.limb(at(side + "UpperLeg", (0, 0, 0)), p["upperLeg"] * s, leg[0] * s, leg[1] * s, "pants",
                         self.index[side + "UpperLeg"], 12)
            builder.limb(at(side + "LowerLeg", (0, 0, 0)), p["lowerLeg"] * s, leg[2] * s, leg[3] * s, "shin",
                         self.index[side + "LowerLeg"], 12)
            blob(side + "Foot", p["foot"], "shoe", 10, 6)
        return builder

    # --- physics -----------------------------------------------------------------------------

    def physics(self, name):
        """Components that make a part a piece of the ragdoll (colliders,
        body, joint), as content JSON; `ref` names a part's id."""
        p, s = self.p, self.scale
        sc = lambda v: _scaled(v, s)
        m = self.p["massScale"]

        def body(mass):
            return {"type": "Engine::Rigidbody", "_mass": round(mass * m, 3), "_isKinematic": True}

        def joint(parent, swing, twist, axis):
            return {"type": "Engine::CharacterJoint", "_connectedBody": {"ref": parent}, "_anchor": [0, 0, 0],
                    "_axis": axis, "_swingLimit": swing, "_twistLimit": twist}

        def capsule(length, radius):
            return {"type": "Engine::CapsuleCollider", "_center": sc([0, -length / 2, 0]),
                    "_radius": round(radius * s, 5), "_height": round((length + 2 * radius) * s, 5)}

        def across(center, radius, width):
            return {"type": "Engine::CapsuleCollider", "_center": sc(center), "_radius": round(radius * s, 5),
                    "_height": round(max(width, 2 * radius) * s, 5), "_direction": 0}

        def sphere(shape, grow=1.0):
            return {"type": "Engine::SphereCollider", "_center": sc(shape["center"]),
                    "_radius": round(max(shape["radii"]) * grow * s, 5)}

        side = "Left" if name.startswith("Left") else "Right"
        limb = name[len(side):]
        if name == "Hips":
            # The pelvis and the belly (the spine has no body of its own), as
            # a rounded log across the body: a flat seat would hold a sitting
            # corpse upright.
            pel, bel = p["pelvis"], p["belly"]
            radius = max(pel["radii"][2], bel["radii"][2])
            top = p["spine"] + bel["center"][1]
            return [across([0, top / 2, bel["center"][2] / 2], radius, 2 * max(pel["radii"][0], bel["radii"][0])),
                    across([0, top, bel["center"][2]], radius, 2 * bel["radii"][0]), body(3.0)]
        if name == "Chest":
            t = p["torso"]
            return [across(t["center"], t["radii"][2] * 1.05, 2 * t["radii"][0]), body(3.0),
                    joint("hips", 35, 20, [0, 1, 0])]
        if name == "Head":
            return [sphere(p["head"]), body(1.2), joint("chest", 40, 35, [0, 1, 0])]
        if limb == "UpperArm":
            return [capsule(p["upperArm"], p["armRadius"][0]), body(0.8), joint("chest", 70, 30, [0, -1, 0])]
        if limb == "LowerArm":
            return [capsule(p["lowerArm"], p["armRadius"][2]), body(0.6),
                    joint(self.ref(side + "UpperArm"), 60, 10, [0, -1, 0])]
        if limb == "Hand":
            return [sphere(p["hand"], 0.9)]  # a piece of the lower arm's body
        if limb == "UpperLeg":
            return [capsule(p["upperLeg"], p["legRadius"][0]), body(1.6), joint("hips", 60, 15, [0, -1, 0])]
        if limb == "LowerLeg":
            return [capsule(p["lowerLeg"], p["legRadius"][2]), body(1.2),
                    joint(self.ref(side + "UpperLeg"), 70, 5, [0, -1, 0])]
        if limb == "Foot":
            # A ball at the toes: with the round end of the lower leg it makes
            # a footing that does not hold a body without muscles upright.
            f = p["foot"]
            toes = {"center": [f["center"][0], f["center"][1], f["center"][2] + f["radii"][2] * 0.45],
                    "radii": [f["radii"][1]] * 3}
            return [sphere(toes)]  # a piece of the lower leg's body
        return []  # the spine moves with the hips

    @staticmethod
    def ref(name):
        """The id of a part in the templates: lower camel case of its name."""
        return name[0].lower() + name[1:]


def load(folder, name):
    with open(os.path.join(folder, "bodies", name + ".json")) as f:
        return Body(name, json.load(f))
