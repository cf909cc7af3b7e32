"""Writes the named world effects of the effect service (standard library only).

Rewrites, in content/templates/fx/fx-service.json, only the effects named
below: each keeps its place among the service's children and any sound
emitter it carries; every other child is left as it is. Each effect is a
root particle system plus parts under it; parts wait for their moment with
`startDelay`, so one play of the root tells the whole little story.

    python3 tools/effects/world-effects.py [--content DIR]
"""
import argparse
import json
import os

SPHERE, CONE, BOX, CIRCLE, POINT = 1, 2, 3, 5, 0
BILLBOARD, STRETCHED, MESH = 0, 1, 2


def curve(*points):
    return {"keys": [{"time": t, "value": v} for t, v in points]}


def gradient(*points):
    return {"keys": [{"time": t, "color": list(c)} for t, c in points]}


def span(low, high=None):
    return {"min": low, "max": low if high is None else high}


# Common life shapes.
FADE = gradient((0, (1, 1, 1, 1)), (0.6, (1, 1, 1, 0.85)), (1, (1, 1, 1, 0)))
FADE_IN_OUT = gradient((0, (1, 1, 1, 0)), (0.12, (1, 1, 1, 1)), (0.6, (1, 1, 1, 0.7)), (1, (1, 1, 1, 0)))
SHRINK = curve((0, 1), (1, 0.3))
POP = curve((0, 0.3), (0.15, 1), (1, 0.8))
GROW = curve((0, 0.4), (1, 1.6))


def stop_at(t, after=0.0):
    """Moves at full speed until normalised age t, then holds still (stuck arrows and swords)."""
    return curve((0, 1), (t, 1), (t + 0.01, after), (1, after))


def hold_then_shrink(grow_until, shrink_from):
    return curve((0, 0.15), (grow_until, 1), (shrink_from, 1), (1, 0))


def particles(count, lifetime, speed, size, color, shape, delay=0.0, **extra):
    """A one-shot world-space particle system bursting `count` at its start."""
    system = {
        "type": "Engine::ParticleSystem",
        "playOnAwake": False,
        "looping": False,
        "duration": 1.0,
        "startDelay": delay,
        "rateOverTime": 0,
        "bursts": [{"time": 0, "count": count}],
        "startLifetime": lifetime,
        "startSpeed": speed,
        "startSize": size,
        "startColor": list(color),
        "simulationSpace": 1,
        "maxParticles": 200,
        "shape": shape,
    }
    system.update(extra)
    return system


def look(material, mode=BILLBOARD, **extra):
    renderer = {"type": "Engine::ParticleRenderer", "_material": {"asset": "materials/fx/" + material + ".json"}}
    if mode != BILLBOARD:
        renderer["_renderMode"] = mode
    renderer.update(extra)
    return renderer


def part(name, system, renderer, position=None, rotation=None):
    node = {"name": name, "components": [system, renderer], "children": []}
    if position:
        node["position"] = list(position)
    if rotation:
        node["rotation"] = list(rotation)
    return node


def effect(name, root_system, root_renderer, parts):
    return {"name": name, "components": [root_system, root_renderer], "children": parts}


# Euler angles (degrees) that turn local +z (where cones and boxes emit) to
# point down, or up.
DOWN, UP = (90, 0, 0), (-90, 0, 0)


def sword_hit():
    """Played one unit above the enemy's feet a moment after the strike's swords have sunk into the
    chest (they are the strike's, not the effect's): a flash, sparks and dust at the blow."""
    root = particles(1, span(0.22), span(0), span(2.2), (0.75, 0.9, 1, 1), {"type": POINT},
                     colorOverLifetime=FADE, sizeOverLifetime=curve((0, 0.5), (0.3, 1), (1, 0.6)))
    sparks = particles(36, span(0.25, 0.5), span(3, 8), span(0.12, 0.22), (0.85, 0.95, 1, 1),
                       {"type": SPHERE, "radius": 0.15}, gravityModifier=1.0, drag=1.5, colorOverLifetime=FADE)
    dust = particles(12, span(0.5, 0.9), span(1.5, 2.5), span(0.35, 0.6), (0.75, 0.7, 0.62, 0.6),
                     {"type": CIRCLE, "radius": 0.3}, drag=3.0, colorOverLifetime=FADE_IN_OUT,
                     sizeOverLifetime=GROW, startRotation=span(0, 360))
    return effect("S_sword_hit", root, look("glow"), [
        part("Sparks", sparks, look("spark", STRETCHED, _lengthScale=1, _speedScale=0.05), (0, -0.1, 0)),
        part("Dust", dust, look("smoke"), (0, -0.9, 0)),
    ])


def ice_spikes():
    """Played at the enemy's feet: a crown of ice crystals bursts out of the ground round the body and
    a few tall ones through it; they stand while it freezes, then sink; frost mist and splinters."""
    life = 1.75
    grow = hold_then_shrink(0.08, 0.86)
    root = particles(14, span(0.7, 1.1), span(0.4, 0.9), span(0.6, 1.0), (0.7, 0.9, 1, 0.55),
                     {"type": CIRCLE, "radius": 0.9}, drag=2.0, colorOverLifetime=FADE_IN_OUT,
                     sizeOverLifetime=GROW, startRotation=span(0, 360))
    ring = particles(11, span(life), span(3.5), span(0.7, 1.3), (1, 1, 1, 1),
                     {"type": CONE, "radius": 0.85, "radiusThickness": 0.35, "angle": 38},
                     speedOverLifetime=stop_at(0.09), sizeOverLifetime=grow, startRotation=span(0, 360))
    core = particles(4, span(life), span(3.0), span(1.4, 1.9), (1, 1, 1, 1),
                     {"type": CONE, "radius": 0.3, "angle": 14},
                     speedOverLifetime=stop_at(0.09), sizeOverLifetime=grow, startRotation=span(0, 360))
    shards = particles(28, span(0.45, 0.9), span(2.5, 5.5), span(0.12, 0.26), (0.8, 0.95, 1, 1),
                       {"type": CONE, "radius": 0.6, "angle": 35}, gravityModifier=1.0,
                       colorOverLifetime=FADE, startRotation=span(0, 360), rotationSpeed=span(-360, 360))
    return effect("spikes-main", root, look("soft"), [
        part("Spikes", ring, look("ice-spike", MESH, _mesh={"asset": "meshes/fx/ice-spike.json"}), (0, -0.45, 0), UP),
        part("CoreSpikes", core, look("ice-spike", MESH, _mesh={"asset": "meshes/fx/ice-spike.json"}),
             (0, -0.5, 0), UP),
        part("Splinters", shards, look("shard"), (0, 0.1, 0), UP),
    ])


def lightning_ring():
    """Played at the enemy's feet: eight blue lightning balls swirl down out of the sky in a ring round
    the enemy; as they land, bolts strike the enemy, a blue flash, crackling arcs and sparks."""
    fall = 3.4
    landing = 0.5
    ball = dict(gravityModifier=2.6, orbitalSpeed=150, shape={"type": CIRCLE, "radius": 1.15,
                                                                "radiusThickness": 0, "arcStep": 0.125})
    root = particles(1, span(0.25), span(0), span(4.0), (0.55, 0.8, 1, 1), {"type": POINT}, delay=landing,
                     colorOverLifetime=FADE, sizeOverLifetime=curve((0, 0.6), (0.25, 1), (1, 0.8)))
    # Alpha-blended, so they stay blue over a bright sky; the white-hot cores are added on top.
    balls = particles(8, span(landing), span(0), span(0.9), (0.2, 0.5, 1, 1), ball["shape"],
                      gravityModifier=ball["gravityModifier"], orbitalSpeed=ball["orbitalSpeed"])
    cores = particles(8, span(landing), span(0), span(0.4), (0.9, 0.97, 1, 1), ball["shape"],
                      gravityModifier=ball["gravityModifier"], orbitalSpeed=ball["orbitalSpeed"])
    trails = particles(8, span(landing), span(0), span(0.35), (0.25, 0.55, 1, 0.9), ball["shape"],
                       gravityModifier=ball["gravityModifier"], orbitalSpeed=ball["orbitalSpeed"])
    bolts = particles(1, span(0.11), span(0), span(0.75, 0.9), (1, 1, 1, 1), {"type": POINT}, delay=landing - 0.04,
                      bursts=[{"time": 0, "count": 1}, {"time": 0.09, "count": 1}, {"time": 0.2, "count": 1}],
                      startRotation=span(0, 360))
    arcs = particles(1, span(0.08, 0.14), span(0.5, 1.5), span(0.35, 0.7), (0.6, 0.85, 1, 1),
                     {"type": SPHERE, "radius": 0.5}, delay=landing, rateOverTime=90, bursts=[],
                     duration=0.35, startRotation=span(0, 360))
    sparks = particles(40, span(0.25, 0.5), span(2, 6), span(0.1, 0.18), (0.7, 0.9, 1, 1),
                       {"type": CIRCLE, "radius": 1.15, "radiusThickness": 0.1}, delay=landing,
                       velocityOverLifetime=[0, 2.5, 0], drag=2.0, colorOverLifetime=FADE)
    return effect("fx_magic_lightning_falling_surround_balls_blue", root, look("glow"), [
        part("Balls", balls, look("soft"), (0, fall, 0)),
        part("BallCores", cores, look("glow"), (0, fall, 0)),
        part("BallTrails", trails, look("soft", STRETCHED, _lengthScale=1, _speedScale=0.12), (0, fall, 0)),
        part("Bolts", bolts, look("bolt", MESH, _mesh={"asset": "meshes/fx/bolt.json"}), (0, 0, 0)),
        part("Arcs", arcs, look("spark"), (0, 1.0, 0)),
        part("Sparks", sparks, look("spark", STRETCHED, _lengthScale=1, _speedScale=0.05), (0, 0.05, 0)),
    ])


def arrow_barrage():
    """Played at the enemy's feet as the strike's volley lands (the arrows are the strike's, not the
    effect's): fire flares where they stuck, embers fly and smoke rises."""
    root = particles(26, span(0.4, 0.9), span(0.3, 1.0), span(0.45, 0.85), (1, 1, 1, 1),
                     {"type": CIRCLE, "radius": 0.75}, velocityOverLifetime=[0, 1.4, 0],
                     colorOverLifetime=gradient((0, (1, 0.95, 0.7, 1)), (0.3, (1, 0.6, 0.15, 1)),
                                                (0.7, (0.85, 0.25, 0.05, 0.7)), (1, (0.3, 0.05, 0.02, 0))),
                     sizeOverLifetime=POP, startRotation=span(-15, 15))
    embers = particles(30, span(0.3, 0.7), span(2, 5), span(0.08, 0.15), (1, 0.7, 0.3, 1),
                       {"type": CIRCLE, "radius": 0.6}, gravityModifier=0.6,
                       velocityOverLifetime=[0, 2, 0], colorOverLifetime=FADE)
    smoke = particles(9, span(1.0, 1.6), span(0.2, 0.6), span(0.6, 1.0), (0.3, 0.28, 0.27, 0.6),
                      {"type": CIRCLE, "radius": 0.6}, delay=0.15, velocityOverLifetime=[0, 0.9, 0],
                      colorOverLifetime=FADE_IN_OUT, sizeOverLifetime=GROW, startRotation=span(0, 360),
                      rotationSpeed=span(-40, 40))
    return effect("BarrageArrowFire", root, look("flame"), [
        part("Embers", embers, look("spark", STRETCHED, _lengthScale=1, _speedScale=0.04), (0, 0.1, 0)),
        part("Smoke", smoke, look("smoke"), (0, 0.2, 0)),
    ])


def shadow_blast():
    """Played one unit above the enemy's feet: a dark sphere swells over the body with a violet
    shock ring, dark smoke bursts out and violet sparks fly."""
    root = particles(1, span(0.75), span(0), span(2.8), (0.1, 0.02, 0.16, 0.95), {"type": POINT},
                     colorOverLifetime=gradient((0, (1, 1, 1, 1)), (0.55, (1, 1, 1, 0.9)), (1, (1, 1, 1, 0))),
                     sizeOverLifetime=curve((0, 0.2), (0.2, 1), (1, 1.15)))
    core = particles(1, span(0.5), span(0), span(1.6), (0.55, 0.2, 0.9, 1), {"type": POINT},
                     colorOverLifetime=FADE, sizeOverLifetime=curve((0, 0.3), (0.3, 1), (1, 0.2)))
    ring = particles(1, span(0.4), span(0), span(4.2), (0.7, 0.35, 1, 1), {"type": POINT}, delay=0.05,
                     colorOverLifetime=FADE, sizeOverLifetime=curve((0, 0.15), (1, 1)))
    smoke = particles(18, span(0.7, 1.2), span(3, 5), span(0.6, 1.1), (0.22, 0.08, 0.3, 0.9),
                      {"type": SPHERE, "radius": 0.3}, drag=3.0, colorOverLifetime=FADE_IN_OUT,
                      sizeOverLifetime=GROW, startRotation=span(0, 360), rotationSpeed=span(-60, 60))
    sparks = particles(26, span(0.3, 0.55), span(4, 8), span(0.1, 0.2), (0.75, 0.4, 1, 1),
                       {"type": SPHERE, "radius": 0.3}, drag=1.5, colorOverLifetime=FADE)
    return effect("ShadowSphereBlastV2", root, look("soft"), [
        part("Core", core, look("glow")),
        part("ShockRing", ring, look("ring")),
        part("Smoke", smoke, look("smoke")),
        part("Sparks", sparks, look("spark", STRETCHED, _lengthScale=1, _speedScale=0.05)),
    ])


def bats():
    """Played one unit above the enemy's feet with the blast: the strike's six bats, which dived into
    the body, burst out of it and fly off upwards, a few flaps and gone; no second swarm."""
    fade = gradient((0, (1, 1, 1, 1)), (0.7, (1, 1, 1, 1)), (1, (1, 1, 1, 0)))
    root = particles(6, span(0.8, 1.1), span(3.5, 5), span(0.35, 0.5), (1, 1, 1, 1),
                     {"type": CONE, "radius": 0.3, "angle": 30}, drag=0.6, velocityOverLifetime=[0, 1.0, 0],
                     colorOverLifetime=fade, sizeOverLifetime=curve((0, 0.4), (0.15, 1), (1, 0.7)),
                     startRotation=span(-20, 20))
    node = effect("Bat Particles Small PS", root, look("bats", _sheetFrames=2, _sheetFps=14), [])
    node["rotation"] = list(UP)
    return node


def splat():
    """Played where the wind cut the enemy: a red splash bursts out of the cut, droplets arc down,
    and a white streak of wind crosses the cut."""
    red = (0.72, 0.04, 0.05, 1)
    root = particles(45, span(0.5, 0.9), span(2.5, 6), span(0.12, 0.22), red, {"type": SPHERE, "radius": 0.15},
                     gravityModifier=1.0, colorOverLifetime=FADE)
    crown = particles(24, span(0.5, 0.8), span(3.5, 5.5), span(0.12, 0.2), red,
                      {"type": CIRCLE, "radius": 0.2}, gravityModifier=1.0, velocityOverLifetime=[0, 1.5, 0],
                      colorOverLifetime=FADE)
    blobs = particles(8, span(0.3, 0.5), span(0.5, 1.5), span(0.45, 0.75), (0.6, 0.03, 0.04, 0.9),
                      {"type": SPHERE, "radius": 0.2}, colorOverLifetime=FADE, sizeOverLifetime=POP,
                      startRotation=span(0, 360))
    slash = particles(1, span(0.14), span(28), span(0.2), (1, 1, 1, 1), {"type": CONE, "radius": 0, "angle": 0},
                      colorOverLifetime=FADE)
    return effect("SplatEnemy", root, look("soft", STRETCHED, _lengthScale=1.2, _speedScale=0.05), [
        part("Crown", crown, look("soft", STRETCHED, _lengthScale=1.2, _speedScale=0.05)),
        part("Blobs", blobs, look("soft")),
        part("Slash", slash, look("spark", STRETCHED, _lengthScale=1, _speedScale=0.06), (-1.8, 0, 0), (0, 90, 0)),
    ])


def gas_explosion():
    """Played at a barrel: a white-hot flash and shock ring, a billowing fireball, flying sparks,
    a ring of dust on the ground and dark smoke rolling up after."""
    fire = gradient((0, (1, 0.97, 0.8, 1)), (0.2, (1, 0.75, 0.25, 1)), (0.55, (0.95, 0.35, 0.08, 0.85)),
                    (1, (0.25, 0.06, 0.03, 0)))
    root = particles(1, span(0.2), span(0), span(4.5), (1, 0.92, 0.7, 1), {"type": POINT},
                     colorOverLifetime=FADE, sizeOverLifetime=curve((0, 0.5), (0.3, 1), (1, 0.7)))
    fireball = particles(40, span(0.5, 1.0), span(2, 5.5), span(0.8, 1.6), (1, 1, 1, 1),
                         {"type": SPHERE, "radius": 0.5}, drag=2.5, gravityModifier=-0.3, colorOverLifetime=fire,
                         sizeOverLifetime=POP, startRotation=span(-30, 30), rotationSpeed=span(-40, 40))
    core = particles(14, span(0.3, 0.55), span(1, 3), span(1.2, 2.2), (1, 0.6, 0.2, 1),
                     {"type": SPHERE, "radius": 0.3}, drag=2.0, colorOverLifetime=FADE, sizeOverLifetime=POP)
    ring = particles(1, span(0.32), span(0), span(6.5), (1, 0.8, 0.5, 0.85), {"type": POINT},
                     colorOverLifetime=FADE, sizeOverLifetime=curve((0, 0.1), (1, 1)))
    debris = particles(36, span(0.5, 1.0), span(6, 12), span(0.08, 0.16), (1, 0.7, 0.3, 1),
                       {"type": SPHERE, "radius": 0.3}, gravityModifier=1.0, colorOverLifetime=FADE)
    dust = particles(14, span(0.8, 1.2), span(4, 6), span(0.6, 1.0), (0.6, 0.52, 0.42, 0.6),
                     {"type": CIRCLE, "radius": 0.5}, drag=3.0, colorOverLifetime=FADE_IN_OUT,
                     sizeOverLifetime=GROW, startRotation=span(0, 360))
    smoke = particles(16, span(1.2, 2.0), span(0.5, 1.5), span(1.2, 2.2), (0.24, 0.21, 0.2, 0.85),
                      {"type": SPHERE, "radius": 0.6}, delay=0.15, drag=1.0, velocityOverLifetime=[0, 1.1, 0],
                      colorOverLifetime=FADE_IN_OUT, sizeOverLifetime=GROW, startRotation=span(0, 360),
                      rotationSpeed=span(-30, 30))
    return effect("GasExplosionFire", root, look("glow"), [
        part("Fireball", fireball, look("flame")),
        part("Core", core, look("glow")),
        part("ShockRing", ring, look("ring")),
        part("Debris", debris, look("spark", STRETCHED, _lengthScale=1, _speedScale=0.04)),
        part("Dust", dust, look("smoke"), (0, -0.45, 0)),
        part("Smoke", smoke, look("smoke"), (0, 0.4, 0)),
    ])


EFFECTS = [sword_hit, ice_spikes, lightning_ring, arrow_barrage, shadow_blast, bats, splat, gas_explosion]


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--content", default=os.path.join(os.path.dirname(__file__), "..", "..", "content"))
    args = parser.parse_args()
    path = os.path.join(args.content, "templates", "fx", "fx-service.json")
    with open(path) as f:
        service = json.load(f)
    children = service["object"].setdefault("children", [])
    for make in EFFECTS:
        made = make()
        old = next((c for c in children if c.get("name") == made["name"]), None)
        if old:
            made["components"] += [c for c in old.get("components", []) if c.get("type") == "Engine::SoundEmitter"]
            children[children.index(old)] = made
        else:
            children.append(made)
        print(made["name"], "with", len(made["children"]), "parts")
    with open(path, "w") as f:
        json.dump(service, f, indent=2)
        f.write("\n")


if __name__ == "__main__":
    main()
