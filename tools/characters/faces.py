"""The face sprites (eyes, mouths, the dead face) and the prop's material."""
from paint import Canvas, hex_color

INK = hex_color("#2a2130")
WHITE = hex_color("#ffffff")
FACE_PIXELS, FACE_PPU = 64, 200  # the face plate is 0.32 m wide on a regular head
EYE_PIXELS, EYE_PPU = 32, 330


def _sprite(writer, name, canvas, ppu):
    png = f"sprites/characters/{name}.png"
    canvas.save(writer.path(png))
    return writer.json(f"sprites/characters/{name}.json",
                       {"type": "Engine::Sprite", "_texture": png, "_pixelsPerUnit": ppu})


def write(writer):
    made = {}
    eye = Canvas(EYE_PIXELS)
    eye.ellipse(0.5, 0.5, 0.36, 0.47, WHITE)
    eye.ellipse(0.5, 0.42, 0.27, 0.34, INK)
    eye.ellipse(0.6, 0.56, 0.09, 0.1, WHITE)
    made["eye"] = _sprite(writer, "eye", eye, EYE_PPU)

    stern = Canvas(FACE_PIXELS)
    stern.line(0.4, 0.25, 0.6, 0.25, 0.045, INK)
    stern.line(0.19, 0.81, 0.39, 0.75, 0.045, INK)  # brows drawn down to the middle
    stern.line(0.81, 0.81, 0.61, 0.75, 0.045, INK)
    made["mouth-stern"] = _sprite(writer, "mouth-stern", stern, FACE_PPU)

    grin = Canvas(FACE_PIXELS)
    grin.arc(0.5, 0.34, 0.13, 200, 340, 0.045, INK)
    grin.line(0.17, 0.84, 0.40, 0.74, 0.055, INK)
    grin.line(0.83, 0.84, 0.60, 0.74, 0.055, INK)
    made["mouth-grin"] = _sprite(writer, "mouth-grin", grin, FACE_PPU)

    worried = Canvas(FACE_PIXELS)
    worried.ellipse(0.5, 0.24, 0.055, 0.065, INK)
    worried.line(0.19, 0.76, 0.38, 0.82, 0.04, INK)  # brows raised in the middle
    worried.line(0.81, 0.76, 0.62, 0.82, 0.04, INK)
    made["mouth-worried"] = _sprite(writer, "mouth-worried", worried, FACE_PPU)

    dead = Canvas(FACE_PIXELS)
    for cx in (0.5 - 0.222, 0.5 + 0.222):
        cy, r = 0.55, 0.075
        dead.line(cx - r, cy - r, cx + r, cy + r, 0.045, INK)
        dead.line(cx - r, cy + r, cx + r, cy - r, 0.045, INK)
    dead.arc(0.5, 0.18, 0.09, 30, 150, 0.04, INK)
    made["face-dead"] = _sprite(writer, "face-dead", dead, FACE_PPU)

    made["club-material"] = writer.json("materials/characters/club.json",
                                        {"type": "Engine::Material", "_color": [0.55, 0.36, 0.2, 1], "_shading": 0})
    return made
