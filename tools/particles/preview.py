"""Draws each particle effect at a few moments of its life into one sheet, for looking at.

Usage: /usr/bin/python3 tools/particles/preview.py [out.png]   (default /tmp/particles.png)
A rough stand-in for the game's emitter, enough to judge spread, fall and timing.
"""
import math
import os
import random
import sys

import cairo

import emitters

HERE = os.path.dirname(os.path.abspath(__file__))
RESOURCES = os.path.join(HERE, "..", "..", "resources")
CELL, STEP = 384, 1.0 / 60.0
MOMENTS = (0.2, 0.6, 1.2, 2.5)
# Where each effect sits on a 768 x 1024 screen, drawn at half size.
PLACES = {"BG_Cheese_Part.plist": (384, 742), "lc_back_part.plist": (384, 512),
          "Back_Stars.plist": (384, 512), "BG_star_flow.plist": (384, 512),
          "Sugar_Part.plist": (388, 539), "Solt_Part.plist": (389, 507),
          "Papper_Part.plist": (289, 507), "Marjoram_Part.plist": (289, 407),
          "Cheese_Part.plist": (192, 709)}


def vary(rng, base, spread):
    return base + rng.uniform(-spread, spread)


def spawn(c, rng, origin):
    life = max(0.01, vary(rng, c["particleLifespan"], c["particleLifespanVariance"]))
    a = math.radians(vary(rng, c["angle"], c["angleVariance"]))
    speed = vary(rng, c["speed"], c["speedVariance"])
    start = max(0.0, vary(rng, c["startParticleSize"], c["startParticleSizeVariance"]))
    end = start if c["finishParticleSize"] < 0 else max(
        0.0, vary(rng, c["finishParticleSize"], c["FinishParticleSizeVariance"]))
    colour = lambda p: [min(1, max(0, vary(rng, c[p + "Color" + k], c[p + "ColorVariance" + k])))
                        for k in ("Red", "Green", "Blue", "Alpha")]
    return {
        "life": life, "age": 0.0, "origin": origin,
        "pos": [origin[0] + vary(rng, 0, c["sourcePositionVariancex"]),
                origin[1] + vary(rng, 0, c["sourcePositionVariancey"])],
        "vel": [speed * math.cos(a), speed * math.sin(a)],
        "radial": vary(rng, c["radialAcceleration"], c["radialAccelVariance"]),
        "tangential": vary(rng, c["tangentialAcceleration"], c["tangentialAccelVariance"]),
        "angle": a, "radius": vary(rng, c["maxRadius"], c["maxRadiusVariance"]),
        "end_radius": vary(rng, c["minRadius"], c["minRadiusVariance"]),
        "spin": vary(rng, c["rotatePerSecond"], c["rotatePerSecondVariance"]),
        "size": (start, end), "colour": (colour("start"), colour("finish")),
        "rot": (vary(rng, c["rotationStart"], c["rotationStartVariance"]),
                vary(rng, c["rotationEnd"], c["rotationEndVariance"])),
    }


def move(c, p, dt):
    if c["emitterType"] == 1:
        p["angle"] += math.radians(p["spin"]) * dt
        r = p["radius"] + (p["end_radius"] - p["radius"]) * p["age"] / p["life"]
        p["pos"] = [p["origin"][0] + r * math.cos(p["angle"]),
                    p["origin"][1] + r * math.sin(p["angle"])]
        return
    dx, dy = p["pos"][0] - p["origin"][0], p["pos"][1] - p["origin"][1]
    d = math.hypot(dx, dy) or 1.0
    ux, uy = dx / d, dy / d
    ax = c["gravityx"] + ux * p["radial"] - uy * p["tangential"]
    ay = c["gravityy"] + uy * p["radial"] + ux * p["tangential"]
    p["vel"][0] += ax * dt
    p["vel"][1] += ay * dt
    p["pos"][0] += p["vel"][0] * dt
    p["pos"][1] += p["vel"][1] * dt


def simulate(c, until, origin):
    rng = random.Random(1)
    alive, emitted, t = [], 0.0, 0.0
    rate = c["maxParticles"] / c["particleLifespan"]
    while t < until:
        if c["duration"] < 0 or t < c["duration"]:
            emitted += rate * STEP
            while emitted >= 1.0 and len(alive) < c["maxParticles"]:
                alive.append(spawn(c, rng, origin))
                emitted -= 1.0
        for p in alive:
            p["age"] += STEP
            move(c, p, STEP)
        alive = [p for p in alive if p["age"] < p["life"]]
        t += STEP
    return alive


def draw_particle(ctx, picture, p):
    k = p["age"] / p["life"]
    size = p["size"][0] + (p["size"][1] - p["size"][0]) * k
    rgba = [s + (f - s) * k for s, f in zip(*p["colour"])]
    rot = p["rot"][0] + (p["rot"][1] - p["rot"][0]) * k
    ctx.save()
    ctx.translate(p["pos"][0], 1024 - p["pos"][1])
    ctx.rotate(math.radians(rot))
    scale = size / picture.get_width()
    ctx.scale(scale, scale)
    ctx.translate(-picture.get_width() / 2, -picture.get_height() / 2)
    # Tint: the picture's alpha as a mask, coloured, then the picture's own shading.
    ctx.set_source_rgba(*rgba)
    ctx.mask_surface(picture, 0, 0)
    ctx.set_operator(cairo.OPERATOR_MULTIPLY)
    ctx.set_source_surface(picture, 0, 0)
    ctx.paint_with_alpha(rgba[3])
    ctx.restore()


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else "/tmp/particles.png"
    names = list(emitters.EMITTERS)
    sheet = cairo.ImageSurface(cairo.FORMAT_ARGB32, CELL * len(MOMENTS), CELL * 4 // 3 * len(names))
    ctx = cairo.Context(sheet)
    for row, name in enumerate(names):
        c = emitters.description(emitters.EMITTERS[name])
        picture = cairo.ImageSurface.create_from_png(os.path.join(RESOURCES, c["textureFileName"]))
        for col, moment in enumerate(MOMENTS):
            ctx.save()
            ctx.translate(col * CELL, row * CELL * 4 // 3)
            ctx.rectangle(0, 0, CELL, CELL * 4 // 3)
            ctx.clip()
            ctx.set_source_rgb(0.98, 0.9, 0.78)
            ctx.paint()
            ctx.scale(0.5, 0.5)
            for p in simulate(c, moment, PLACES[name]):
                draw_particle(ctx, picture, p)
            ctx.restore()
            ctx.move_to(col * CELL + 6, row * CELL * 4 // 3 + 14)
            ctx.set_source_rgb(0, 0, 0)
            ctx.show_text("%s  t=%.1f s" % (name, moment))
    sheet.write_to_png(out)
    print(out)


if __name__ == "__main__":
    main()
