"""The character animations: key poses of the parts, resampled with eased
in-betweens, so that the engine's linear keys move smoothly.

A pose maps a part to Euler degrees [x, y, z] (local, from the rest pose)
and may move the hips ("hips": offset in metres of a 1.8 m person). Sides
are written once for the left and mirrored. Poses are written as seen in a
mirror, with the left side at +x: a negative x turn swings a hanging limb
forward, a positive z turn moves the left arm away from the body. The
character's right side is +x, so writing a clip mirrors every turn back
(y and z negated).
"""
import math

SAMPLE_RATE = 15  # keys per second after resampling


def both(limb, x=0.0, y=0.0, z=0.0, right=None):
    """The left limb turned by (x, y, z) and the right one mirrored (or by
    its own `right` turn, written as for the left side)."""
    rx, ry, rz = right if right is not None else (x, y, z)
    return {"Left" + limb: (x, y, z), "Right" + limb: (rx, -ry, -rz)}


def pose(*parts, hips=(0, 0, 0)):
    merged = {"hips": hips}
    for part in parts:
        merged.update(part)
    return merged


def ease(t):
    return t * t * (3 - 2 * t)


class Clip:
    def __init__(self, name, keys, loop=True, events=()):
        self.name = name
        self.keys = keys  # [(time, pose)], first time 0
        self.loop = loop
        self.events = list(events)

    @property
    def length(self):
        return self.keys[-1][0]

    def sample(self, time):
        keys = self.keys
        for (t0, p0), (t1, p1) in zip(keys, keys[1:]):
            if t0 <= time <= t1:
                w = ease((time - t0) / (t1 - t0)) if t1 > t0 else 1.0
                return blend(p0, p1, w)
        return keys[-1][1]

    def asset(self, body):
        steps = max(1, int(round(self.length * SAMPLE_RATE)))
        times = [round(self.length * i / steps, 4) for i in range(steps + 1)]
        poses = [self.sample(t) for t in times]
        s = body.scale
        tracks = []
        for part in body.parts:
            name = part["name"]
            track = {"path": body.path(name), "rotation": [
                {"time": t, "value": mirrored(p.get(name, (0, 0, 0)))} for t, p in zip(times, poses)]}
            if name == "Hips":
                rest = part["position"]
                track["position"] = [{"time": t, "value": [round(rest[0] - p["hips"][0] * s, 4),
                                                           round(rest[1] + p["hips"][1] * s, 4),
                                                           round(rest[2] + p["hips"][2] * s, 4)]}
                                     for t, p in zip(times, poses)]
            tracks.append(track)
        asset = {"type": "Engine::AnimationClip", "_length": self.length, "_tracks": tracks}
        if self.events:
            asset["_events"] = [{"time": t, "operation": op} for t, op in self.events]
        return asset


def mirrored(turn):
    return [round(turn[0], 2), round(-turn[1], 2), round(-turn[2], 2)]


def blend(a, b, w):
    out = {}
    for key in set(a) | set(b):
        va, vb = a.get(key, (0, 0, 0)), b.get(key, (0, 0, 0))
        out[key] = tuple(va[i] + (vb[i] - va[i]) * w for i in range(3))
    return out


def cycle(length, count, at):
    """A loop sampled from a function of the phase (0..1)."""
    return [(length * i / count, at(i / count)) for i in range(count)] + [(length, at(0.0))]


# --- enemy ---------------------------------------------------------------------------------

def stance():
    """Standing at ease, the right hand forward as if holding a weapon."""
    # Knees a little bent: relaxed, and a ragdoll let go from this pose buckles.
    return pose(both("UpperArm", 4, 0, 8, right=(-8, 0, 10)), both("LowerArm", -14, right=(-38, 0, 0)),
                both("UpperLeg", -8, 0, 3), both("LowerLeg", 16, 0, -3), both("Foot", -8),
                {"Spine": (2, 0, 0), "Head": (2, 0, 0)}, hips=(0, -0.012, 0))


def idle_simple():
    def at(phase):
        breath = math.sin(2 * math.pi * phase)
        p = stance()
        p["Spine"] = (2 + 1.5 * breath, 0, 0)
        p["Chest"] = (1 + 1.5 * breath, 0, 0)
        p["Head"] = (2 - 2 * breath, 3 * math.sin(2 * math.pi * phase + 1), 0)
        p["LeftUpperArm"] = (4, 0, 8 + 2 * breath)
        p["RightUpperArm"] = (-8, 0, -10 - 2 * breath)
        p["hips"] = (0, -0.014 - 0.006 * breath, 0)
        return p
    return Clip("idle-simple", cycle(2.4, 6, at))


def walk():
    def at(phase):
        a = 2 * math.pi * phase
        swing = math.sin(a)  # +1: left leg forward
        lift_left = max(0.0, math.sin(a - math.pi / 2))  # knee bends while the leg swings forward
        lift_right = max(0.0, math.sin(a + math.pi / 2))
        bob = abs(math.cos(a))
        return {
            "hips": (0, -0.03 + 0.03 * (1 - bob), 0),
            "Hips": (0, 6 * swing, 0),
            "Spine": (6, -3 * swing, 0),
            "Chest": (2, -4 * swing, 0),
            "Head": (-3, 3 * swing, 0),
            "LeftUpperLeg": (-26 * swing - 5, 0, 2),
            "RightUpperLeg": (26 * swing - 5, 0, -2),
            "LeftLowerLeg": (8 + 40 * lift_left, 0, 0),
            "RightLowerLeg": (8 + 40 * lift_right, 0, 0),
            "LeftFoot": (-6 * swing, 0, 0),
            "RightFoot": (6 * swing, 0, 0),
            "LeftUpperArm": (22 * swing, 0, 9),
            "RightUpperArm": (-22 * swing - 10, 0, -10),
            "LeftLowerArm": (-20 - 8 * max(0.0, -swing), 0, 0),
            "RightLowerArm": (-40 - 8 * max(0.0, swing), 0, 0),
        }
    return Clip("walk", cycle(0.8, 8, at))


def attack():
    legs = pose(both("UpperLeg", -16, 0, 4, right=(12, 0, 4)), both("LowerLeg", 14, right=(14, 0, 0)),
                both("Foot", 2, right=(-24, 0, 0)))
    guard = pose(legs, both("UpperArm", -20, 0, 14, right=(-40, 0, 12)), both("LowerArm", -40, right=(-50, 0, 0)),
                 {"Spine": (6, 0, 0), "Head": (-4, 0, 0)}, hips=(0, -0.03, 0))
    windup = pose(legs, both("UpperArm", -35, 0, 20, right=(-165, 0, 14)), both("LowerArm", -30, right=(-70, 0, 0)),
                  {"Spine": (-8, 12, 0), "Chest": (-6, 14, 0), "Head": (-10, -16, 0)}, hips=(0, -0.02, 0))
    strike = pose(legs, both("UpperArm", 5, 0, 16, right=(-35, 0, 6)), both("LowerArm", -30, right=(-6, 0, 0)),
                  {"Spine": (18, -12, 0), "Chest": (10, -10, 0), "Head": (-12, 12, 0)}, hips=(0, -0.06, 0.02))
    return Clip("attack", [(0.0, guard), (0.35, windup), (0.52, strike), (0.7, strike), (1.0, guard)],
                events=[(0.52, "OnAnimAttack")])


def throw():
    legs = pose(both("UpperLeg", -12, 0, 5, right=(10, 0, 5)), both("LowerLeg", 12, right=(10, 0, 0)),
                both("Foot", 0, right=(-20, 0, 0)))
    ready = pose(legs, both("UpperArm", -30, 0, 12), both("LowerArm", -50), {"Spine": (6, 0, 0)},
                 hips=(0, -0.03, 0))
    lift = pose(legs, both("UpperArm", -170, 0, 14), both("LowerArm", -45), {"Spine": (-14, 0, 0),
                "Chest": (-8, 0, 0), "Head": (-14, 0, 0)}, hips=(0, -0.05, -0.02))
    release = pose(legs, both("UpperArm", -85, 0, 10), both("LowerArm", -8), {"Spine": (20, 0, 0),
                   "Chest": (10, 0, 0), "Head": (-14, 0, 0)}, hips=(0, -0.06, 0.03))
    return Clip("throw", [(0.0, ready), (0.5, lift), (0.75, release), (0.95, release), (1.3, ready)],
                events=[(0.75, "OnAnimThrow")])


def suspended():
    def at(phase):
        sway = math.sin(2 * math.pi * phase)
        return pose(both("UpperArm", -15, 0, 62 + 6 * sway, right=(-15, 0, 62 - 6 * sway)),
                    both("LowerArm", -18), both("Hand", 10),
                    both("UpperLeg", -12, 0, 4, right=(-4, 0, 4)), both("LowerLeg", 22, right=(30, 0, 0)),
                    both("Foot", 35),
                    {"Hips": (0, 0, 3 * sway), "Spine": (-6, 0, 0), "Chest": (-6, 0, 0),
                     "Head": (-22, 0, -6 * sway)}, hips=(0, 0.14, 0))
    return Clip("suspended", cycle(1.6, 4, at))


def lying_back(body):
    drop = body.ground_clearance / body.scale - body.hips_height
    start = stance()
    falling = pose(both("UpperArm", -40, 0, 40), both("LowerArm", -30), both("UpperLeg", -40, 0, 6),
                   both("LowerLeg", 40), {"Hips": (-40, 0, 0), "Spine": (10, 0, 0), "Head": (20, 0, 0)},
                   hips=(0, drop * 0.55, -0.15))
    lying = pose(both("UpperArm", -10, 0, 75), both("LowerArm", -25), both("UpperLeg", -8, 0, 10),
                 both("LowerLeg", 14), both("Foot", 20), {"Hips": (-90, 0, 0), "Spine": (-4, 0, 0),
                 "Head": (-8, 18, 0)}, hips=(0, drop, -0.25))
    return Clip("lying-back", [(0.0, start), (0.35, falling), (0.7, lying), (1.0, lying)], loop=False)


# --- hostage -------------------------------------------------------------------------------

def cower():
    crouch = pose(both("UpperLeg", -30, 0, 6), both("LowerLeg", 55), both("Foot", -25),
                  both("UpperArm", -62, 0, 12), both("LowerArm", -105), both("Hand", 0, 0, -10),
                  {"Spine": (18, 0, 0), "Chest": (10, 0, 0)}, hips=(0, -0.085, -0.04))

    def at(phase):
        shake = math.sin(2 * math.pi * phase * 4)
        look = math.sin(2 * math.pi * phase)
        p = dict(crouch)
        p["Chest"] = (10 + 1.5 * shake, 0, 1.5 * shake)
        p["Head"] = (-16, 20 * look, 2 * shake)
        p["LeftUpperArm"] = (-62 + 2 * shake, 0, 12)
        p["RightUpperArm"] = (-62 - 2 * shake, 0, -12)
        return p
    return Clip("fear", cycle(2.0, 16, at))


def happy():
    def at(phase):
        a = 2 * math.pi * phase
        up = max(0.0, math.sin(a))  # in the air during the first half
        squat = max(0.0, -math.sin(a))
        wave = math.sin(2 * a)
        return pose(both("UpperArm", -10, 0, 150 + 12 * wave, right=(-10, 0, 150 - 12 * wave)),
                    both("LowerArm", -10, 0, 10), both("Hand", 0, 0, 20 * wave),
                    both("UpperLeg", -10 * squat - 4 * up, 0, 3), both("LowerLeg", 24 * squat + 10 * up),
                    both("Foot", -10 * squat + 18 * up),
                    {"Spine": (-4 + 6 * squat, 0, 0), "Head": (-16, 0, 6 * wave)},
                    hips=(0, 0.14 * up - 0.04 * squat, 0))
    return Clip("happy", cycle(0.7, 8, at))


def enemy_clips(body):
    return [idle_simple(), walk(), attack(), throw(), suspended(), lying_back(body)]


def hostage_clips(body):
    return [cower(), happy(), lying_back(body)]
