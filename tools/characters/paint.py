"""PNG writing and anti-aliased painting of small sprites."""
import math
import struct
import zlib


def write_png(path, width, height, pixels):
    """pixels: rows of (r, g, b, a) tuples, 0..255, top row first."""
    raw = b"".join(b"\x00" + bytes(c for px in row for c in px) for row in pixels)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def hex_color(text, alpha=255):
    text = text.lstrip("#")
    return tuple(int(text[i:i + 2], 16) for i in (0, 2, 4)) + (alpha,)


def palette_png(path, colors):
    """One pixel per swatch, left to right."""
    write_png(path, len(colors), 1, [[hex_color(c) for c in colors]])


class Canvas:
    """Layers of shapes in unit coordinates (x right, y up, 0..1), painted
    with 4 x 4 samples per pixel; later shapes cover earlier ones."""

    def __init__(self, size):
        self.size = size
        self.shapes = []  # (inside(x, y) -> bool, rgba)

    def ellipse(self, cx, cy, rx, ry, color):
        self.shapes.append((lambda x, y: ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1, color))

    def line(self, x0, y0, x1, y1, width, color):
        def inside(x, y):
            dx, dy = x1 - x0, y1 - y0
            t = max(0.0, min(1.0, ((x - x0) * dx + (y - y0) * dy) / (dx * dx + dy * dy)))
            return math.hypot(x - x0 - t * dx, y - y0 - t * dy) <= width / 2

        self.shapes.append((inside, color))

    def arc(self, cx, cy, radius, start, end, width, color):
        """Degrees counter-clockwise from +x."""
        def inside(x, y):
            angle = math.degrees(math.atan2(y - cy, x - cx)) % 360
            lo, hi = start % 360, end % 360
            within = lo <= angle <= hi if lo <= hi else angle >= lo or angle <= hi
            if within:
                return abs(math.hypot(x - cx, y - cy) - radius) <= width / 2
            ends = [(cx + radius * math.cos(math.radians(a)), cy + radius * math.sin(math.radians(a))) for a in (start, end)]
            return any(math.hypot(x - ex, y - ey) <= width / 2 for ex, ey in ends)

        self.shapes.append((inside, color))

    def save(self, path):
        n, samples = self.size, 4
        rows = []
        for py in range(n):
            row = []
            for px in range(n):
                acc = [0.0, 0.0, 0.0, 0.0]
                for sy in range(samples):
                    for sx in range(samples):
                        x = (px + (sx + 0.5) / samples) / n
                        y = 1 - (py + (sy + 0.5) / samples) / n
                        color = None
                        for inside, c in self.shapes:
                            if inside(x, y):
                                color = c
                        if color:
                            a = color[3] / 255
                            for i in range(3):
                                acc[i] += color[i] * a
                            acc[3] += a
                count = samples * samples
                alpha = acc[3] / count
                rgb = [int(round(acc[i] / acc[3])) if acc[3] else 0 for i in range(3)]
                row.append((rgb[0], rgb[1], rgb[2], int(round(alpha * 255))))
            rows.append(row)
        write_png(path, n, n, rows)
