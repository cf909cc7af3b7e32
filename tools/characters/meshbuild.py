"""Low-poly closed shapes for a rigidly skinned mesh.

Every vertex carries its part (an index into the renderer's bone list) and a
swatch of the palette texture (its uv); a triangle never spans two swatches,
so colours stay crisp under linear filtering.
"""
import math


class MeshBuilder:
    def __init__(self, swatches):
        self.swatches = swatches  # swatch name -> uv
        self.vertices, self.normals, self.uv, self.bones, self.triangles = [], [], [], [], []

    def _add(self, position, normal, swatch, bone):
        self.vertices.append(position)
        length = math.sqrt(sum(c * c for c in normal)) or 1.0
        self.normals.append(tuple(c / length for c in normal))
        self.uv.append(self.swatches[swatch])
        self.bones.append(bone)
        return len(self.vertices) - 1

    def _triangle(self, a, b, c):
        # Front faces wind counter-clockwise seen from outside: flip any
        # triangle whose face normal disagrees with its vertices' normals.
        pa, pb, pc = self.vertices[a], self.vertices[b], self.vertices[c]
        u = [pb[i] - pa[i] for i in range(3)]
        v = [pc[i] - pa[i] for i in range(3)]
        face = (u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0])
        mean = [self.normals[a][i] + self.normals[b][i] + self.normals[c][i] for i in range(3)]
        if sum(face[i] * mean[i] for i in range(3)) < 0:
            b, c = c, b
        self.triangles.extend((a, b, c))

    def _grid(self, rings, segments):
        """Joins rows of `segments` vertices (first and last row are poles)."""
        for r in range(len(rings) - 1):
            top, bottom = rings[r], rings[r + 1]
            for s in range(segments):
                t = (s + 1) % segments
                if len(top) == 1:
                    self._triangle(top[0], bottom[s], bottom[t])
                elif len(bottom) == 1:
                    self._triangle(top[s], bottom[0], top[t])
                else:
                    self._triangle(top[s], bottom[s], bottom[t])
                    self._triangle(top[s], bottom[t], top[t])

    def ellipsoid(self, center, radii, swatch, bone, segments=12, rings=8, transform=None):
        """An ellipsoid; `transform` maps local points and normals (rotations)."""
        cx, cy, cz = center
        rx, ry, rz = radii
        move = transform or (lambda p: p)
        rows = []
        for r in range(rings + 1):
            theta = math.pi * r / rings
            row = []
            count = 1 if r in (0, rings) else segments
            for s in range(count):
                phi = 2 * math.pi * s / segments
                d = (math.sin(theta) * math.cos(phi), math.cos(theta), math.sin(theta) * math.sin(phi))
                p = (d[0] * rx, d[1] * ry, d[2] * rz)
                n = (d[0] / rx, d[1] / ry, d[2] / rz)
                p = move(p)
                n = move(n)
                row.append(self._add((p[0] + cx, p[1] + cy, p[2] + cz), n, swatch, bone))
            rows.append(row)
        self._grid(rows, segments)

    def limb(self, top, length, top_radius, bottom_radius, swatch, bone, segments=10, cap_rings=3, body_rings=2,
             squash=1.0):
        """A tapered capsule hanging from `top` down by `length` along -y; its
        round ends are centred on the joints, so that bent limbs stay closed.
        `squash` scales the depth (z) for flatter limbs."""
        tx, ty, tz = top
        rows = []

        def ring(y, radius, ny, nr):
            row = []
            for s in range(segments):
                phi = 2 * math.pi * s / segments
                c, sn = math.cos(phi), math.sin(phi)
                row.append(self._add((tx + radius * c, y, tz + radius * sn * squash), (nr * c, ny, nr * sn / squash),
                                     swatch, bone))
            return row

        rows.append([self._add((tx, ty + top_radius, tz), (0, 1, 0), swatch, bone)])
        for r in range(1, cap_rings + 1):
            a = (math.pi / 2) * r / cap_rings  # from the top pole down to the equator
            rows.append(ring(ty + top_radius * math.cos(a), top_radius * math.sin(a), math.cos(a), math.sin(a)))
        for r in range(1, body_rings):
            f = r / body_rings
            radius = top_radius + (bottom_radius - top_radius) * f
            rows.append(ring(ty - length * f, radius, 0, 1))
        for r in range(0, cap_rings):
            a = (math.pi / 2) * r / cap_rings  # from the equator down to the bottom pole
            rows.append(ring(ty - length - bottom_radius * math.sin(a), bottom_radius * math.cos(a), -math.sin(a),
                             math.cos(a)))
        rows.append([self._add((tx, ty - length - bottom_radius, tz), (0, -1, 0), swatch, bone)])
        self._grid(rows, segments)

    def triangle_count(self):
        return len(self.triangles) // 3

    def asset(self):
        def rounded(values):
            return [[round(c, 4) for c in v] for v in values]

        return {
            "type": "Engine::Mesh",
            "vertices": rounded(self.vertices),
            "normals": rounded(self.normals),
            "uv": rounded(self.uv),
            "boneIndices": self.bones,
            "triangles": self.triangles,
        }
