#!/usr/bin/env python3
"""Writes the weapons' low-poly meshes to content/meshes/weapons/, the
player's casting hands to content/meshes/player/ and the remote strikes'
flight clips to content/clips/strike-*.json.

Every shape is a closed, flat-shaded solid with vertex colours: each face has
vertices of its own with the face's normal, and is turned to face away from a
point inside the solid, so the shapes need not mind the winding. Run it from
anywhere; it writes beside the repository's content folder.
"""
import json
import math
import os
import random

CONTENT = os.path.join(os.path.dirname(__file__), "..", "..", "content")
OUT = os.path.join(CONTENT, "meshes", "weapons")


def sub(a, b):
    return [a[i] - b[i] for i in range(3)]


def add(a, b):
    return [a[i] + b[i] for i in range(3)]


def scale(a, s):
    return [c * s for c in a]


def cross(a, b):
    return [a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]]


def dot(a, b):
    return sum(a[i] * b[i] for i in range(3))


def unit(a):
    length = math.sqrt(dot(a, a)) or 1.0
    return [c / length for c in a]


class Shape:
    def __init__(self):
        self.vertices, self.normals, self.colors, self.triangles = [], [], [], []

    def triangle(self, a, b, c, color, inside):
        normal = cross(sub(b, a), sub(c, a))
        if dot(normal, sub(a, inside)) < 0:
            b, c = c, b
            normal = scale(normal, -1)
        normal = unit(normal)
        for p in (a, b, c):
            self.triangles.append(len(self.vertices))
            self.vertices.append([round(x, 4) for x in p])
            self.normals.append([round(x, 4) for x in normal])
            self.colors.append(list(color))

    def quad(self, a, b, c, d, color, inside):
        self.triangle(a, b, c, color, inside)
        self.triangle(a, c, d, color, inside)

    def prism(self, bottom, top, color_sides, color_caps):
        """Two rings of equal point counts joined by quads, with both caps."""
        n = len(bottom)
        inside = scale(add(centroid(bottom), centroid(top)), 0.5)
        for i in range(n):
            j = (i + 1) % n
            color = color_sides[i % len(color_sides)]
            self.quad(bottom[i], bottom[j], top[j], top[i], color, inside)
        for ring in (bottom, top):
            middle = centroid(ring)
            for i in range(n):
                self.triangle(middle, ring[i], ring[(i + 1) % n], color_caps, inside)

    def box(self, centre, size, color):
        hx, hy, hz = (s / 2 for s in size)
        cx, cy, cz = centre
        bottom = [[cx - hx, cy - hy, cz - hz], [cx + hx, cy - hy, cz - hz], [cx + hx, cy - hy, cz + hz],
                  [cx - hx, cy - hy, cz + hz]]
        top = [[p[0], cy + hy, p[2]] for p in bottom]
        self.prism(bottom, top, [color], color)

    def segment(self, a, b, radius, color, sides=4):
        """A thin prism from a to b (legs, shafts)."""
        axis = unit(sub(b, a))
        helper = [0, 1, 0] if abs(axis[1]) < 0.9 else [1, 0, 0]
        u = unit(cross(axis, helper))
        v = cross(axis, u)
        ring = []
        for k in range(sides):
            t = 2 * math.pi * (k + 0.5) / sides
            ring.append(add(scale(u, math.cos(t) * radius), scale(v, math.sin(t) * radius)))
        self.prism([add(a, r) for r in ring], [add(b, r) for r in ring], [color], color)

    def blob(self, centre, radii, colors, segments=6, rings=4):
        """A low-poly ellipsoid, colours by latitude band."""
        inside = centre
        points = []
        for r in range(rings + 1):
            phi = math.pi * r / rings
            row = []
            for s in range(segments):
                theta = 2 * math.pi * s / segments
                row.append([centre[0] + radii[0] * math.sin(phi) * math.cos(theta), centre[1] + radii[1] * math.cos(phi),
                            centre[2] + radii[2] * math.sin(phi) * math.sin(theta)])
            points.append(row)
        for r in range(rings):
            color = colors[r % len(colors)]
            for s in range(segments):
                t = (s + 1) % segments
                a, b, c, d = points[r][s], points[r][t], points[r + 1][t], points[r + 1][s]
                if r == 0:
                    self.triangle(a, c, d, color, inside)
                elif r == rings - 1:
                    self.triangle(a, b, c, color, inside)
                else:
                    self.quad(a, b, c, d, color, inside)

    def write(self, name, folder=OUT):
        document = {"type": "Engine::Mesh", "vertices": self.vertices, "normals": self.normals, "colors": self.colors,
                    "triangles": self.triangles}
        os.makedirs(folder, exist_ok=True)
        with open(os.path.join(folder, name + ".json"), "w") as out:
            out.write("{\n")
            keys = list(document)
            for k, key in enumerate(keys):
                value = document[key]
                if isinstance(value, list) and value and isinstance(value[0], list):
                    rows = ",\n    ".join(json.dumps(row) for row in value)
                    text = "[\n    " + rows + "\n  ]"
                else:
                    text = json.dumps(value)
                out.write('  "%s": %s%s\n' % (key, text, "," if k + 1 < len(keys) else ""))
            out.write("}\n")


def centroid(points):
    return scale([sum(p[i] for p in points) for i in range(3)], 1.0 / len(points))


def ice_shard():
    shape = Shape()
    ring = [[0.11 * math.cos(math.pi * k / 3), 0.11 * math.sin(math.pi * k / 3), 0.05] for k in range(6)]
    front, back = [0, 0, 0.55], [0, 0, -0.3]
    shades = [(0.85, 0.97, 1, 1), (0.55, 0.82, 1, 1), (0.7, 0.9, 1, 1)]
    for k in range(6):
        a, b = ring[k], ring[(k + 1) % 6]
        shape.triangle(front, a, b, shades[k % 3], [0, 0, 0.05])
        shape.triangle(back, a, b, shades[(k + 1) % 3], [0, 0, 0.05])
    # Two small crystals growing off the shard's back half.
    for side in (1, -1):
        base = [0.06 * side, 0.02, -0.02]
        tip = [0.2 * side, 0.07, -0.22]
        shape.segment(base, tip, 0.035, shades[1], sides=3)
    shape.write("ice-shard")


def shuriken():
    shape = Shape()
    rim = []
    for k in range(8):
        angle = math.pi * k / 4
        radius = 0.5 if k % 2 == 0 else 0.13
        # Each point leans forward so the star reads as spinning.
        lean = 0.18 if k % 2 == 0 else 0
        rim.append([radius * math.cos(angle + lean), 0, radius * math.sin(angle + lean)])
    top, bottom = [0, 0.06, 0], [0, -0.06, 0]
    for k in range(8):
        a, b = rim[k], rim[(k + 1) % 8]
        edge = (0.92, 0.94, 1, 1) if k % 2 == 0 else (0.5, 0.53, 0.62, 1)
        shape.triangle(top, a, b, edge, [0, 0, 0])
        shape.triangle(bottom, a, b, (0.62, 0.65, 0.74, 1), [0, 0, 0])
    shape.segment([0, -0.07, 0], [0, 0.07, 0], 0.05, (0.25, 0.2, 0.3, 1), sides=6)
    shape.write("shuriken")


def wind_blade():
    shape = Shape()
    count = 11
    outer, inner, up, down = [], [], [], []
    for i in range(count):
        t = -1 + 2 * i / (count - 1)
        angle = math.radians(70 * t)
        direction = [math.sin(angle), 0, math.cos(angle)]
        thickness = 0.2 * (1 - t * t) + 0.01
        o = add([0, 0, -0.35], scale(direction, 0.75))
        n = sub(o, scale(direction, thickness))
        middle = scale(add(o, n), 0.5)
        rise = 0.045 * (1 - t * t) + 0.005
        outer.append(o)
        inner.append(n)
        up.append(add(middle, [0, rise, 0]))
        down.append(add(middle, [0, -rise, 0]))
    bright, pale = (0.92, 1, 0.95, 1), (0.55, 0.95, 0.75, 1)
    for i in range(count - 1):
        inside = scale(add(add(up[i], down[i]), add(up[i + 1], down[i + 1])), 0.25)
        color = bright if abs(i - (count - 1) / 2) < 2.5 else pale
        shape.quad(outer[i], outer[i + 1], up[i + 1], up[i], color, inside)
        shape.quad(outer[i], outer[i + 1], down[i + 1], down[i], color, inside)
        shape.quad(inner[i], inner[i + 1], up[i + 1], up[i], pale, inside)
        shape.quad(inner[i], inner[i + 1], down[i + 1], down[i], pale, inside)
    shape.write("wind-blade")


def sword():
    shape = Shape()
    steel, edge = (0.88, 0.9, 0.97, 1), (0.62, 0.67, 0.78, 1)
    gold, grip = (0.95, 0.75, 0.25, 1), (0.3, 0.16, 0.1, 1)
    section = [[0.07, 0, 0], [0, 0, 0.018], [-0.07, 0, 0], [0, 0, -0.018]]
    bottom = [add(p, [0, 0.0, 0]) for p in section]
    top = [add(p, [0, 1.0, 0]) for p in section]
    tip = [0, 1.18, 0]
    inside = [0, 0.5, 0]
    for i in range(4):
        j = (i + 1) % 4
        color = steel if i % 2 == 0 else edge
        shape.quad(bottom[i], bottom[j], top[j], top[i], color, inside)
        shape.triangle(top[i], top[j], tip, color, inside)
        shape.triangle(bottom[i], bottom[j], [0, 0, 0], steel, [0, 0.01, 0])
    shape.box([0, -0.03, 0], [0.34, 0.06, 0.08], gold)
    shape.box([0, -0.16, 0], [0.05, 0.2, 0.05], grip)
    shape.box([0, -0.29, 0], [0.08, 0.07, 0.08], gold)
    shape.write("sword")


def arrow():
    shape = Shape()
    shape.box([0, 0, -0.05], [0.03, 0.03, 0.8], (0.55, 0.36, 0.18, 1))
    base = [[0.06, 0, 0.33], [0, 0.06, 0.33], [-0.06, 0, 0.33], [0, -0.06, 0.33]]
    tip = [0, 0, 0.52]
    for i in range(4):
        j = (i + 1) % 4
        color = (0.75, 0.77, 0.82, 1) if i % 2 == 0 else (0.45, 0.47, 0.52, 1)
        shape.triangle(base[i], base[j], tip, color, [0, 0, 0.4])
        shape.triangle(base[i], base[j], [0, 0, 0.33], color, [0, 0, 0.4])
    feather = (0.9, 0.15, 0.1, 1)
    shape.box([0, 0, -0.37], [0.005, 0.12, 0.16], feather)
    shape.box([0, 0, -0.37], [0.12, 0.005, 0.16], feather)
    shape.write("arrow")


def bat_body():
    shape = Shape()
    fur = [(0.2, 0.12, 0.25, 1), (0.12, 0.07, 0.16, 1)]
    shape.blob([0, 0, -0.02], [0.07, 0.065, 0.12], fur)
    shape.blob([0, 0.02, 0.11], [0.055, 0.05, 0.05], fur)
    for side in (1, -1):
        a, b, c = [0.02 * side, 0.06, 0.1], [0.045 * side, 0.06, 0.13], [0.05 * side, 0.13, 0.1]
        shape.triangle(a, b, c, fur[0], [0.03 * side, 0.03, 0.11])
        shape.triangle(a, b, c, fur[0], [0.03 * side, 0.09, 0.14])
        shape.box([0.02 * side, 0.035, 0.155], [0.018, 0.018, 0.01], (1, 0.25, 0.2, 1))
    shape.write("bat-body")


def bat_wing(side, name):
    """A wing reaching out along x (side +1 right, -1 left) from its hinge at the origin."""
    shape = Shape()
    leading = [[0, 0, 0.05], [0.18, 0, 0.1], [0.34, 0, 0.06], [0.48, 0, -0.02]]
    trailing = [[0, 0, -0.08], [0.12, 0, -0.05], [0.22, 0, -0.14], [0.32, 0, -0.09], [0.42, 0, -0.16]]
    outline = leading + list(reversed(trailing))
    outline = [[p[0] * side, p[1], p[2]] for p in outline]
    middle = centroid(outline)
    membrane, bone = (0.3, 0.16, 0.34, 1), (0.16, 0.08, 0.2, 1)
    for k in range(len(outline)):
        a, b = outline[k], outline[(k + 1) % len(outline)]
        shape.triangle(middle, a, b, membrane, add(middle, [0, -0.01, 0]))
        shape.triangle(middle, a, b, bone, add(middle, [0, 0.01, 0]))
    shape.write(name)


def spider():
    shape = Shape()
    black, sheen = (0.07, 0.06, 0.07, 1), (0.2, 0.16, 0.2, 1)
    shape.blob([0, 0.02, -0.14], [0.13, 0.11, 0.16], [sheen, black, black, black])
    shape.blob([0, 0, 0.06], [0.08, 0.07, 0.08], [black, sheen])
    shape.box([0, 0.13, -0.14], [0.08, 0.01, 0.08], (0.85, 0.1, 0.08, 1))
    for side in (1, -1):
        for k in range(4):
            z = 0.08 - 0.06 * k
            spread = 0.5 - 0.35 * k
            root = [0.06 * side, 0.0, z]
            knee = [0.2 * side, 0.13, z + spread * 0.12]
            foot = [0.33 * side, -0.08, z + spread * 0.22]
            shape.segment(root, knee, 0.014, black)
            shape.segment(knee, foot, 0.012, black)
    for side in (1, -1):
        shape.box([0.03 * side, 0.03, 0.135], [0.025, 0.025, 0.01], (0.9, 0.2, 0.15, 1))
    shape.write("spider")


def bolt():
    """A jagged bolt from the sky (y = 12) down to the ground (y = 0), with two forks."""
    rng = random.Random(7)
    shape = Shape()
    core = (1, 1, 1, 1)
    points = [[0, 12, 0]]
    for k in range(1, 13):
        y = 12 - k
        points.append([rng.uniform(-0.45, 0.45) if k < 12 else 0, y, rng.uniform(-0.2, 0.2) if k < 12 else 0])
    for a, b in zip(points, points[1:]):
        shape.segment(a, b, 0.07, core, sides=3)
    for start, reach in ((3, 1.6), (7, -1.2)):
        a = points[start]
        for k in range(3):
            b = add(a, [reach * 0.35 * (1 + 0.2 * k), -0.9, rng.uniform(-0.15, 0.15)])
            shape.segment(a, b, 0.045, core, sides=3)
            a = b
    shape.write("bolt")


def ring():
    """A flat ring in the xz plane (radius 1) with a thin tube."""
    shape = Shape()
    segments, tube = 24, 0.07
    inner = [[(1 - tube) * math.cos(2 * math.pi * k / segments), 0, (1 - tube) * math.sin(2 * math.pi * k / segments)]
             for k in range(segments)]
    outer = [[(1 + tube) * math.cos(2 * math.pi * k / segments), 0, (1 + tube) * math.sin(2 * math.pi * k / segments)]
             for k in range(segments)]
    for k in range(segments):
        j = (k + 1) % segments
        for lift in (0.03, -0.03):
            top_i, top_j = add(inner[k], [0, lift, 0]), add(inner[j], [0, lift, 0])
            out_i, out_j = outer[k], outer[j]
            color = (0.85, 0.5, 1, 1) if lift > 0 else (0.5, 0.2, 0.8, 1)
            centre = scale(add(inner[k], outer[k]), 0.5)
            shape.quad(out_i, out_j, top_j, top_i, color, add(centre, [0, -lift, 0]))
            shape.quad(inner[k], inner[j], top_j, top_i, color, add(centre, [0, -lift, 0]))
    shape.write("ring")


def hand(side, name):
    """The player's hand in its sleeve, seen from behind: the wrist at the
    origin, fingers along +z, the back of the hand up, the thumb towards the
    screen's middle (side +1 the right hand, -1 the left)."""
    shape = Shape()
    skin, shade = (0.86, 0.6, 0.46, 1), (0.74, 0.5, 0.38, 1)
    robe, gold = (0.3, 0.2, 0.6, 1), (0.96, 0.76, 0.3, 1)

    def m(p):
        return [p[0] * side, p[1], p[2]]

    def ring(radius_x, radius_y, z, sides=8):
        return [m([radius_x * math.cos(2 * math.pi * (k + 0.5) / sides),
                   radius_y * math.sin(2 * math.pi * (k + 0.5) / sides), z]) for k in range(sides)]

    # The sleeve widens towards the elbow, out of sight below the camera.
    shape.prism(ring(0.05, 0.045, -0.1), ring(0.068, 0.06, -0.42), [robe], robe)
    shape.prism(ring(0.058, 0.052, -0.115), ring(0.058, 0.052, -0.075), [gold], gold)
    shape.segment(m([0, 0, -0.08]), m([0, 0, -0.01]), 0.03, skin, sides=6)
    shape.box(m([0, 0, 0.03]), [0.086, 0.03, 0.09], skin)
    shape.box(m([0, 0.011, 0.07]), [0.084, 0.014, 0.016], shade)
    # Index to little finger, from the thumb's side outwards; each curls down a little.
    for x, length in ((-0.031, 0.072), (-0.011, 0.08), (0.01, 0.075), (0.03, 0.06)):
        base = m([x, 0.004, 0.072])
        middle = m([x * 1.06, 0.0, 0.072 + length * 0.55])
        tip = m([x * 1.1, -0.014, 0.072 + length])
        shape.segment(base, middle, 0.0105, skin, sides=6)
        shape.segment(middle, tip, 0.0092, shade, sides=6)
    root, joint, tip = m([-0.036, -0.004, 0.004]), m([-0.062, -0.008, 0.036]), m([-0.072, -0.01, 0.07])
    shape.segment(root, joint, 0.0135, skin, sides=6)
    shape.segment(joint, tip, 0.0115, shade, sides=6)
    shape.write(name, os.path.join(CONTENT, "meshes", "player"))


# Strike clips. A strike stands on its target's feet with local +z pointing
# away from the player and +x to the player's right; each part flies along
# keys of (time, position) and turns so that its pointing axis follows its path.

def turn(a, b):
    """The quaternion [x, y, z, w] turning unit vector a onto unit vector b."""
    a, b = unit(a), unit(b)
    axis = cross(a, b)
    w = 1 + dot(a, b)
    if w < 1e-6:
        axis, w = ([1, 0, 0] if abs(a[0]) < 0.9 else [0, 1, 0]), 0
    length = math.sqrt(dot(axis, axis) + w * w)
    return [round(c / length, 4) for c in axis + [w]]


def yaw(direction):
    angle = math.atan2(direction[0], direction[2]) / 2
    return [0, round(math.sin(angle), 4), 0, round(math.cos(angle), 4)]


def keys(pairs):
    return [{"time": round(t, 3), "value": [round(c, 3) if isinstance(c, float) else c for c in v]} for t, v in pairs]


def write_clip(name, length, tracks):
    with open(os.path.join(CONTENT, "clips", name + ".json"), "w") as out:
        out.write('{\n  "type": "Engine::AnimationClip",\n  "_length": %s,\n  "_tracks": [\n' % length)
        out.write(",\n".join("    " + json.dumps(track) for track in tracks))
        out.write("\n  ]\n}\n")


def flight(path, start, end, arrive, axis, leave=None, stay=None):
    """A part that appears at `start`, reaches `end` at `arrive` seconds, points `axis` along its path,
    stays until `stay` and shrinks away by `leave`."""
    rotation = turn(axis, sub(end, start))
    track = {"path": path,
             "position": keys([(0, start), (arrive, end)]),
             "rotation": keys([(0, rotation)]),
             "scale": keys([(0, [0.2, 0.2, 0.2]), (0.06, [1, 1, 1])] +
                           ([(stay, [1, 1, 1]), (leave, [0, 0, 0])] if leave else []))}
    return track


def arrows_clip():
    rng = random.Random(3)
    tracks = []
    for k in range(7):
        end = [rng.uniform(-0.7, 0.7), rng.uniform(0.0, 1.3), rng.uniform(-0.5, 0.5)]
        start = add(end, [rng.uniform(-1.2, 1.2), 8, -1.2])
        arrive = 0.25 + 0.015 * k
        tracks.append(flight("Arrow%d" % (k + 1), start, end, arrive, [0, 0, 1], leave=1.3, stay=1.0))
    write_clip("strike-arrows", 1.3, tracks)


def swords_clip():
    tracks = []
    for k, x in enumerate((-1.3, 0, 1.3)):
        hover = [x, 2.7 + (0.3 if x == 0 else 0), -0.2]
        # The tip (1.18 along the blade from the grip) sinks into the chest; the hilt stays out.
        chest = [x * 0.12, 1.1, 0]
        end = sub(chest, scale(unit(sub(chest, hover)), 0.95))
        aim = turn([0, 1, 0], sub(end, hover))
        down = turn([0, 1, 0], [0, -1, 0.0001])
        tracks.append({"path": "Sword%d" % (k + 1),
                       "position": keys([(0, add(hover, [0, 1.2, 0])), (0.15, hover), (0.3, hover), (0.45, end)]),
                       "rotation": keys([(0, down), (0.15, down), (0.3, aim)]),
                       "scale": keys([(0, [0, 0, 0]), (0.12, [1, 1, 1]), (0.9, [1, 1, 1]), (1.1, [0, 0, 0])])})
    write_clip("strike-flying-swords", 1.1, tracks)


def bats_clip():
    rng = random.Random(5)
    tracks = []
    for k in range(6):
        side = 1 if k % 2 == 0 else -1
        # In from behind the target and its sides, swooping round to its chest.
        start = [side * rng.uniform(1.8, 3), rng.uniform(2, 3.2), rng.uniform(1.5, 3)]
        middle = [side * rng.uniform(1, 1.6), rng.uniform(1.6, 2.4), rng.uniform(-0.6, 0.4)]
        end = [side * rng.uniform(0.05, 0.3), rng.uniform(0.9, 1.5), rng.uniform(-0.2, 0.2)]
        arrive = 0.4 + 0.01 * k
        tracks.append({"path": "Bat%d" % (k + 1),
                       "position": keys([(0, start), (arrive * 0.55, middle), (arrive, end)]),
                       "rotation": keys([(0, yaw(sub(middle, start))), (arrive * 0.55, yaw(sub(end, middle)))]),
                       "scale": keys([(0, [0.3, 0.3, 0.3]), (0.1, [1, 1, 1]), (arrive, [1, 1, 1]),
                                      (arrive + 0.06, [0, 0, 0])])})
    write_clip("strike-bats", 0.5, tracks)


def spiders_clip():
    tracks = []
    for k in range(3):
        drop = 3.4 + 0.3 * (k % 2)
        arrive = 0.22 + 0.04 * k
        tracks.append({"path": "Drop%d/Silk" % (k + 1),
                       "scale": keys([(0, [1, 0.01, 1]), (arrive, [1, drop, 1]), (1.0, [1, drop, 1]),
                                      (1.2, [1, 0.01, 1])])})
        tracks.append({"path": "Drop%d/Spider" % (k + 1),
                       "position": keys([(0, [0, 0, 0]), (arrive, [0, -drop, 0]), (1.0, [0, -drop, 0]),
                                         (1.2, [0, 0, 0])]),
                       "scale": keys([(0, [0.5, 0.5, 0.5]), (arrive, [1, 1, 1]), (1.0, [1, 1, 1]), (1.2, [0, 0, 0])])})
    write_clip("strike-spiders", 1.2, tracks)


def black_hole_clip():
    write_clip("strike-black-hole", 0.8, [
        {"path": "Core", "scale": keys([(0, [0, 0, 0]), (0.1, [0.25, 0.25, 0.25]), (0.4, [0.9, 0.9, 0.9]),
                                        (0.5, [1.15, 1.15, 1.15]), (0.8, [0, 0, 0])])},
        {"path": "Halo", "scale": keys([(0, [0, 0, 0]), (0.4, [0.75, 0.75, 0.75]), (0.5, [1.1, 1.1, 1.1]),
                                        (0.8, [0, 0, 0])])}])


def lightning_clip():
    write_clip("strike-lightning", 0.6, [
        {"path": "Bolt", "scale": keys([(0, [1, 0, 1]), (0.08, [1, 0, 1]), (0.15, [1, 1, 1]), (0.22, [0.5, 1, 0.5]),
                                        (0.28, [1.4, 1, 1.4]), (0.36, [0.7, 1, 0.7]), (0.45, [0, 1, 0])])}])


def main():
    os.makedirs(OUT, exist_ok=True)
    arrows_clip()
    swords_clip()
    bats_clip()
    spiders_clip()
    black_hole_clip()
    lightning_clip()
    ice_shard()
    shuriken()
    wind_blade()
    sword()
    arrow()
    bat_body()
    bat_wing(1, "bat-wing-right")
    bat_wing(-1, "bat-wing-left")
    spider()
    bolt()
    ring()
    hand(1, "hand-right")
    hand(-1, "hand-left")


if __name__ == "__main__":
    main()
