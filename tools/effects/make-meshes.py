"""Writes the effects' small meshes under content/meshes/fx/ (standard library only).

Every particle mesh points along +y, the way a mesh particle points along its
motion: the sword and the arrow have their tip at the origin (they stop where
they strike), the ice spike and the bolt rise from the origin. The spider
looks along +z, standing on the origin: one mesh for a whole spider, so the
spiders' effect copies a dozen objects, not a hundred and fifty. Faces are flat
(each triangle its own three vertices) and coloured per vertex, so one white
material draws steel, gold and wood alike.

    python3 tools/effects/make-meshes.py [--content DIR]
"""
import argparse
import json
import math
import os


class Mesh:
    def __init__(self):
        self.vertices, self.normals, self.colors, self.triangles = [], [], [], []

    def triangle(self, a, b, c, color, both_sides=False, inside=None):
        """Counter-clockwise seen from outside: turned away from `inside` when given."""
        u = [b[i] - a[i] for i in range(3)]
        v = [c[i] - a[i] for i in range(3)]
        n = [u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]]
        if inside is not None and sum(n[i] * (a[i] - inside[i]) for i in range(3)) < 0:
            b, c = c, b
            n = [-x for x in n]
        length = math.sqrt(sum(x * x for x in n)) or 1.0
        n = [x / length for x in n]
        for p in (a, b, c):
            self.triangles.append(len(self.vertices))
            self.vertices.append([round(x, 4) for x in p])
            self.normals.append([round(x, 4) for x in n])
            self.colors.append(list(color))
        if both_sides:
            self.triangle(a, c, b, color)

    def quad(self, a, b, c, d, color, both_sides=False, inside=None):
        self.triangle(a, b, c, color, both_sides, inside)
        self.triangle(a, c, d, color, both_sides, inside)

    def box(self, low, high, color):
        x0, y0, z0 = low
        x1, y1, z1 = high
        corners = [(x0, y0, z0), (x1, y0, z0), (x1, y1, z0), (x0, y1, z0),
                   (x0, y0, z1), (x1, y0, z1), (x1, y1, z1), (x0, y1, z1)]
        faces = [(0, 3, 2, 1), (4, 5, 6, 7), (0, 1, 5, 4), (3, 7, 6, 2), (0, 4, 7, 3), (1, 2, 6, 5)]
        centre = tuple((low[i] + high[i]) / 2 for i in range(3))
        for f in faces:
            self.quad(*(corners[i] for i in f), color, inside=centre)

    def pyramid(self, base, radius, tip, sides, color, twist=0.0):
        """A pointed prism: a ring of `sides` corners at height `base` closing to `tip`."""
        ring = []
        for s in range(sides):
            a = 2 * math.pi * s / sides + twist
            ring.append((radius[0] * math.cos(a), base, radius[1] * math.sin(a)))
        inside = (0, base + (tip - base) / 3, 0)
        for s in range(sides):
            self.triangle(ring[s], (0, tip, 0), ring[(s + 1) % sides], color, inside=inside)
        for s in range(1, sides - 1):
            self.triangle(ring[0], ring[s + 1], ring[s], color, inside=inside)

    def frustum(self, y0, r0, y1, r1, sides, color, twist=0.0):
        """Sides of a tapering prism from height y0 (radii r0) to y1 (radii r1)."""
        def corner(y, r, s):
            a = 2 * math.pi * s / sides + twist
            return (r[0] * math.cos(a), y, r[1] * math.sin(a))
        inside = (0, (y0 + y1) / 2, 0)
        for s in range(sides):
            t = (s + 1) % sides
            self.quad(corner(y0, r0, s), corner(y1, r1, s), corner(y1, r1, t), corner(y0, r0, t), color, inside=inside)

    def json(self):
        return {"type": "Engine::Mesh", "vertices": self.vertices, "normals": self.normals,
                "colors": self.colors, "triangles": self.triangles}


STEEL = (0.86, 0.92, 1.0, 1)
EDGE = (0.62, 0.78, 1.0, 1)
GOLD = (0.95, 0.72, 0.22, 1)
LEATHER = (0.35, 0.18, 0.1, 1)
IRON = (0.25, 0.25, 0.28, 1)
WOOD = (0.55, 0.35, 0.16, 1)
FEATHER = (0.92, 0.2, 0.12, 1)
ICE_LIGHT = (0.85, 0.97, 1.0, 1)
ICE_DEEP = (0.45, 0.75, 1.0, 1)
BOLT = (1, 1, 1, 1)
SPIDER = (0.08, 0.07, 0.08, 1)
SPIDER_EYES = (1, 0.15, 0.1, 1)


def sword():
    """A broad magic blade, point at the origin, 1.6 long."""
    m = Mesh()
    blade = (0.11, 0.025)
    m.pyramid(-0.28, blade, 0.0, 4, EDGE)          # the point
    m.frustum(-1.1, (0.13, 0.03), -0.28, blade, 4, STEEL)
    m.box((-0.3, -1.18, -0.05), (0.3, -1.1, 0.05), GOLD)   # cross-guard
    m.box((-0.035, -1.45, -0.035), (0.035, -1.18, 0.035), LEATHER)
    m.box((-0.06, -1.53, -0.06), (0.06, -1.45, 0.06), GOLD)  # pommel
    return m


def arrow():
    """A plain arrow, point at the origin, 1.0 long, with red fletching."""
    m = Mesh()
    m.pyramid(-0.14, (0.045, 0.045), 0.0, 4, IRON)
    m.box((-0.012, -1.0, -0.012), (0.012, -0.14, 0.012), WOOD)
    for angle in (0.0, math.pi / 2):
        c, s = math.cos(angle), math.sin(angle)
        def at(x, y):
            return (x * c, y, x * s)
        m.quad(at(0, -0.98), at(0.07, -1.02), at(0.07, -0.82), at(0, -0.74), FEATHER, both_sides=True)
        m.quad(at(0, -0.98), at(0, -0.74), at(-0.07, -0.82), at(-0.07, -1.02), FEATHER, both_sides=True)
    return m


def spike():
    """An ice crystal rising 1.0 from the origin: a six-sided shaft and point, pale at the tip."""
    m = Mesh()
    m.frustum(-0.1, (0.16, 0.14), 0.62, (0.11, 0.1), 6, ICE_DEEP, twist=0.3)
    m.pyramid(0.62, (0.11, 0.1), 1.0, 6, ICE_LIGHT, twist=0.3)
    return m


def bolt():
    """A jagged bolt 5 high from the origin upwards: two crossed zigzag ribbons, seen from any side."""
    m = Mesh()
    points = [(0, 0), (0.18, 0.7), (-0.12, 1.3), (0.25, 2.0), (-0.1, 2.7), (0.2, 3.4), (-0.15, 4.2), (0.05, 5.0)]
    for plane in (0, 1):
        def at(x, y, w):
            return (x + w, y, 0) if plane == 0 else (0, y, x + w)
        for i in range(len(points) - 1):
            (x0, y0), (x1, y1) = points[i], points[i + 1]
            w0, w1 = 0.03 + 0.012 * i, 0.03 + 0.012 * (i + 1)
            m.quad(at(x0, y0, -w0), at(x1, y1, -w1), at(x1, y1, w1), at(x0, y0, w0), BOLT, both_sides=True)
    return m


def spider():
    """A spider 0.34 across: round abdomen, head, a band of red eyes, six legs bent down to the ground."""
    m = Mesh()

    def blob(centre, radii, color, sides=8):
        cx, cy, cz = centre
        rx, ry, rz = radii
        rows = [-0.75, -0.3, 0.3, 0.75]
        def ring(t):
            c = math.sqrt(1 - t * t)
            return [(cx + rx * c * math.cos(2 * math.pi * k / sides), cy + ry * t,
                     cz + rz * c * math.sin(2 * math.pi * k / sides)) for k in range(sides)]
        rings = [ring(t) for t in rows]
        bottom, top = (cx, cy - ry, cz), (cx, cy + ry, cz)
        for k in range(sides):
            n = (k + 1) % sides
            m.triangle(rings[0][k], bottom, rings[0][n], color, inside=centre)
            m.triangle(rings[-1][k], rings[-1][n], top, color, inside=centre)
            for r in range(len(rings) - 1):
                m.quad(rings[r][k], rings[r][n], rings[r + 1][n], rings[r + 1][k], color, inside=centre)

    def limb(a, b, width, color):
        """A square rod from a to b."""
        d = [b[i] - a[i] for i in range(3)]
        side = (d[2], 0.0, -d[0])
        length = math.sqrt(side[0] ** 2 + side[2] ** 2) or 1.0
        side = (side[0] / length * width, 0.0, side[2] / length * width)
        up = (0.0, width, 0.0)
        corners = []
        for p in (a, b):
            for sx, sy in ((-1, -1), (1, -1), (1, 1), (-1, 1)):
                corners.append(tuple(p[i] + sx * side[i] + sy * up[i] for i in range(3)))
        centre = tuple((a[i] + b[i]) / 2 for i in range(3))
        for f in ((0, 1, 2, 3), (4, 7, 6, 5), (0, 4, 5, 1), (1, 5, 6, 2), (2, 6, 7, 3), (3, 7, 4, 0)):
            m.quad(*(corners[i] for i in f), color, inside=centre)

    blob((0, 0.1, -0.06), (0.065, 0.05, 0.08), SPIDER)
    blob((0, 0.09, 0.05), (0.04, 0.035, 0.04), SPIDER, sides=6)
    m.box((-0.03, 0.1, 0.078), (0.03, 0.115, 0.09), SPIDER_EYES)
    for side in (-1, 1):
        for z in (-0.05, 0.0, 0.05):
            hip = (side * 0.04, 0.1, z)
            knee = (side * 0.13, 0.17, z * 1.6)
            foot = (side * 0.2, 0.0, z * 2.2)
            limb(hip, knee, 0.01, SPIDER)
            limb(knee, foot, 0.008, SPIDER)
    return m


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--content", default=os.path.join(os.path.dirname(__file__), "..", "..", "content"))
    args = parser.parse_args()
    folder = os.path.join(args.content, "meshes", "fx")
    os.makedirs(folder, exist_ok=True)
    for name, make in (("sword", sword), ("arrow", arrow), ("ice-spike", spike), ("bolt", bolt), ("spider", spider)):
        mesh = make()
        with open(os.path.join(folder, name + ".json"), "w") as out:
            json.dump(mesh.json(), out, separators=(",", ":"))
            out.write("\n")
        print(f"{name}: {len(mesh.triangles) // 3} triangles")


if __name__ == "__main__":
    main()
