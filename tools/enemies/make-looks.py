#!/usr/bin/env python3
"""Writes the enemies' looks under content/ (standard library only; output committed):

- materials/enemies/<look>-ignore-damage.json + .png: the look's palette desaturated and darkened, shown
  while the player holds an element that cannot hurt the enemy;
- materials/enemies/<look>-corpse.json + .png: the palette in grey, the corpse;
- materials/enemies/ice.json (the frozen body), shield.json (the translucent dome);
- sprites/enemies/eye-<element>.json + .png: an eye in the colour of each element, shown by an enemy bound
  to that element.

The looks' palettes are read from materials/characters/<look>.png (one pixel per swatch), written by
tools/characters/generate.py: run that first.

    python3 tools/enemies/make-looks.py [--content DIR]
"""
import argparse
import json
import os
import struct
import zlib

LOOKS = ["melee", "boss"]

# Eye colours by element (the configuration's file name).
ELEMENT_EYES = {
    "fireball": (255, 120, 20),
    "ice": (90, 200, 255),
    "lightning": (255, 230, 40),
    "shuriken": (200, 205, 215),
    "wind": (140, 240, 170),
    "arrows": (230, 70, 50),
    "bats": (170, 70, 220),
    "black-hole": (120, 40, 200),
    "spiders": (60, 200, 60),
    "flying-swords": (70, 140, 255),
}
EYE_SIZE = 32
EYE_PIXELS_PER_UNIT = 330  # the body's own eye sprite's size


def read_png(path):
    """RGBA rows of an 8-bit RGBA PNG written without row filters (as the generators write them)."""
    with open(path, "rb") as f:
        data = f.read()
    pos, idat, width, height = 8, b"", 0, 0
    while pos < len(data):
        (length,) = struct.unpack(">I", data[pos:pos + 4])
        kind, body = data[pos + 4:pos + 8], data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
            if depth != 8 or colour != 6:
                raise SystemExit(f"{path}: expected 8-bit RGBA")
        elif kind == b"IDAT":
            idat += body
    raw = zlib.decompress(idat)
    stride = width * 4 + 1
    rows = []
    for y in range(height):
        if raw[y * stride] != 0:
            raise SystemExit(f"{path}: row filters are not read")
        row = raw[y * stride + 1:(y + 1) * stride]
        rows.append([tuple(row[i:i + 4]) for i in range(0, len(row), 4)])
    return rows


def write_png(path, rows):
    raw = b"".join(b"\x00" + bytes(c for px in row for c in px) for row in rows)

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", len(rows[0]), len(rows), 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def write_json(path, value):
    with open(path, "w") as f:
        json.dump(value, f)
        f.write("\n")


def recolour(rows, saturation, brightness, tint):
    """Mixes each pixel towards its grey by (1 - saturation), then scales it and tints it."""
    out = []
    for row in rows:
        new_row = []
        for r, g, b, a in row:
            grey = 0.3 * r + 0.59 * g + 0.11 * b
            mixed = [grey + (c - grey) * saturation for c in (r, g, b)]
            new_row.append(tuple(max(0, min(255, round(c * brightness * t))) for c, t in zip(mixed, tint)) + (a,))
        out.append(new_row)
    return out


def material_like(look_material, texture):
    """The look's own material with another palette."""
    value = dict(look_material)
    value["_texture"] = texture
    return value


def eye(colour):
    """An upright oval iris in `colour` with a dark rim and pupil and a white glint, 4 x 4 samples a pixel."""
    rows = []
    for py in range(EYE_SIZE):
        row = []
        for px in range(EYE_SIZE):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sy in range(4):
                for sx in range(4):
                    x = (px + (sx + 0.5) / 4) / EYE_SIZE - 0.5
                    y = (py + (sy + 0.5) / 4) / EYE_SIZE - 0.5
                    d = (x / 0.36) ** 2 + (y / 0.46) ** 2
                    if d > 1:
                        continue
                    if ((x + 0.1) / 0.1) ** 2 + ((y + 0.16) / 0.12) ** 2 <= 1:
                        c = (255, 255, 255)
                    elif d > 0.72 or (x / 0.14) ** 2 + (y / 0.2) ** 2 <= 1:
                        c = tuple(v * 0.25 for v in colour)
                    else:
                        c = colour
                    for i in range(3):
                        acc[i] += c[i]
                    acc[3] += 255
            n = acc[3] / 255
            row.append(tuple(round(v / n) for v in acc[:3]) + (round(acc[3] / 16),) if n else (0, 0, 0, 0))
        rows.append(row)
    return rows


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    here = os.path.dirname(os.path.abspath(__file__))
    parser.add_argument("--content", default=os.path.join(here, "..", "..", "content"))
    content = os.path.abspath(parser.parse_args().content)
    materials = os.path.join(content, "materials", "enemies")
    sprites = os.path.join(content, "sprites", "enemies")
    os.makedirs(materials, exist_ok=True)
    os.makedirs(sprites, exist_ok=True)

    for look in LOOKS:
        palette = read_png(os.path.join(content, "materials", "characters", f"{look}.png"))
        with open(os.path.join(content, "materials", "characters", f"{look}.json")) as f:
            look_material = json.load(f)
        for name, rows in (
            (f"{look}-ignore-damage", recolour(palette, 0.15, 0.5, (0.95, 0.97, 1.1))),
            (f"{look}-corpse", recolour(palette, 0.0, 0.75, (1, 1, 1))),
        ):
            write_png(os.path.join(materials, f"{name}.png"), rows)
            write_json(os.path.join(materials, f"{name}.json"), material_like(look_material, f"materials/enemies/{name}.png"))
    write_json(os.path.join(materials, "ice.json"),
               {"type": "Engine::Material", "_color": [0.62, 0.86, 1, 0.85], "_shading": 0, "_transparent": True})
    write_json(os.path.join(materials, "shield.json"),
               {"type": "Engine::Material", "_color": [0.35, 0.75, 1, 0.3], "_shading": 1, "_transparent": True})

    for element, colour in ELEMENT_EYES.items():
        write_png(os.path.join(sprites, f"eye-{element}.png"), eye(colour))
        write_json(os.path.join(sprites, f"eye-{element}.json"),
                   {"type": "Engine::Sprite", "_texture": f"sprites/enemies/eye-{element}.png",
                    "_pixelsPerUnit": EYE_PIXELS_PER_UNIT})
    print(f"wrote the looks of {', '.join(LOOKS)} and {len(ELEMENT_EYES)} eyes under {content}")


if __name__ == "__main__":
    main()
