#!/usr/bin/env python3
"""Checks that the pictures' sizes make the game playable for a small finger.

Reads only the PNG headers in resources/ (standard library only) and tests the boxes the game
builds from them (size x scale around the anchor, in the 768 x 1024 design space, y up)
against the scenes' design points. Exit status 1 and one line per failed rule.

usage: check_sizes.py [RESOURCE_DIR]
"""
import math
import os
import struct
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
SCREEN = (0, 0, 768, 1024)
FINGER = 90            # smallest box a small finger hits reliably
RUB_RADIUS = 70        # a child's rubbing circle around the right spot
DROP_RADIUS = 40       # how far off the right spot a single drop may land

PIZZA_RECIPES = {      # topping desk item picture and its place in the column
    1: [("L4_green_peppers.png", 712), ("L4_paneer.png", 512), ("L4_red_peppers.png", 312)],
    2: [("L4_black_olives.png", 812), ("L4_green_peppers.png", 612),
        ("L4_mushrooms.png", 412), ("L4_tomato.png", 212)],
    3: [("L4_black_olives.png", 812), ("L4_corn.png", 642), ("L4_green_peppers.png", 472),
        ("L4_onion.png", 302), ("L4_tomato.png", 132)],
    4: [("L4_green_peppers.png", 812), ("L4_onion.png", 612), ("L4_paneer.png", 412),
        ("L4_tomato.png", 212)],
}
TOPPING_PICTURES = [
    "pizza_01_green_chili_01.png", "pizza_01_panir_02.png", "pizza_01_red_chili_03.png",
    "pizza_02_drax_04.png", "pizza_02_gren_chili_01.png", "pizza_02_masrum_02.png",
    "pizza_02_tomato_03.png", "pizza_03_drax_05.png", "pizza_03_corn_03.png",
    "pizza_03_green_chili_04.png", "pizza_03_onian_01.png", "pizza_03_tomato_02.png",
    "pizza_04_green_chili_01.png", "pizza_04_onion_03.png", "pizza_04_panir_02.png",
    "pizza_04_tomato_04.png"]
# pictures the renderer repeats or stretches over the screen: (size, opaque); the backdrop
# beside the game's column, and the waiting scene's yellow. The opaque ones let no margin
# show through.
FILLERS = {"backdrop_wall.png": ((256, 256), True), "backdrop_bunting.png": ((512, 160), False),
           "waiting_bg.png": ((16, 16), True)}
SETTINGS = [("setting.png", 54), ("home.png", 154), ("music_on.png", 254), ("Refresh.png", 354)]
SAME_SIZE = [
    ["water_02.png", "water_03.png"], ["oil_animation_01.png", "oil_animation_02.png"],
    ["oil_01.png", "oil_02.png", "oil_03.png"], ["music_on.png", "music_off.png"],
    ["hint_up.png", "hint_down.png"], ["L3_mix_01.png", "L3_mix_02.png"],
    ["L5_on_btn.png", "L5_off_btn.png"], ["L5_oven_2.png", "L5_oven_3.png"],
    ["flour_mix_0%d.png" % i for i in range(4, 9)], ["bun_0%d.png" % i for i in range(1, 6)],
    ["L4_Cheese_0%d.png" % i for i in range(1, 5)],
    ["levelscreen_level_%d.png" % i for i in range(1, 5)],
    ["L5_pizza%d.png" % i for i in range(1, 5)],
    ["L5_big_pizza_%d.png" % i for i in range(1, 5)],
    TOPPING_PICTURES,
]


# ---- PNG headers --------------------------------------------------------------------------

def png_header(path):
    """(width, height, bit depth, colour type, has a tRNS chunk) from the chunks before the
    pixels."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n" or data[12:16] != b"IHDR" or len(data) < 33:
        raise ValueError("not a PNG file")
    w, h, depth, colour = struct.unpack(">IIBB", data[16:26])
    at, trns = 8, False
    while at + 8 <= len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        if kind == b"IDAT":
            break
        trns = trns or kind == b"tRNS"
        at += 12 + length
    return w, h, depth, colour, trns


def describe(colour, trns):
    """What a colour type holds: RGB, RGBA or an 8-bit palette (with or without alpha)."""
    names = {2: "RGB", 6: "RGBA", 3: "palette with alpha" if trns else "opaque palette"}
    return names.get(colour, "colour type %d" % colour)


def is_opaque(colour, trns):
    return colour == 2 or (colour == 3 and not trns)


def has_alpha(colour, trns):
    return colour == 6 or (colour == 3 and trns)


# ---- boxes ------------------------------------------------------------------------------

class Box:
    def __init__(self, x0, y0, x1, y1):
        self.x0, self.y0, self.x1, self.y1 = x0, y0, x1, y1

    def meets(self, o):
        return self.x0 < o.x1 and o.x0 < self.x1 and self.y0 < o.y1 and o.y0 < self.y1

    def has(self, p):
        return self.x0 <= p[0] <= self.x1 and self.y0 <= p[1] <= self.y1

    def inside(self, o):
        return o.x0 <= self.x0 and self.x1 <= o.x1 and o.y0 <= self.y0 and self.y1 <= o.y1

    @property
    def size(self):
        return self.x1 - self.x0, self.y1 - self.y0

    def __repr__(self):
        return "(%.0f..%.0f, %.0f..%.0f)" % (self.x0, self.x1, self.y0, self.y1)


class Pictures:
    def __init__(self, folder):
        self.folder = folder
        self.sizes = {}

    def size(self, name):
        if name not in self.sizes:
            self.sizes[name] = png_header(os.path.join(self.folder, name))[:2]
        return self.sizes[name]

    def box(self, name, at, scale=(1, 1), anchor=(0.5, 0.5), rotation=0.0):
        """The node's axis-aligned box; rotation in degrees, clockwise as the engine turns."""
        w, h = self.size(name)
        if not isinstance(scale, tuple):
            scale = (scale, scale)
        r = math.radians(rotation)
        xs, ys = [], []
        for cx in (0, w):
            for cy in (0, h):
                x, y = (cx - anchor[0] * w) * scale[0], (cy - anchor[1] * h) * scale[1]
                xs.append(at[0] + x * math.cos(r) + y * math.sin(r))
                ys.append(at[1] - x * math.sin(r) + y * math.cos(r))
        return Box(min(xs), min(ys), max(xs), max(ys))


# ---- rules ------------------------------------------------------------------------------

def touchables(p):
    """Everything a finger presses, per scene step: (label, box) lists."""
    steps = {}
    steps["title"] = [("play", p.box("mainscreen_play_btn.png", (655, 127)))]
    steps["pizza choice"] = [("home", p.box("home.png", (65, 830)))] + [
        ("pizza %d" % n, p.box("levelscreen_level_%d.png" % n, at))
        for n, at in [(1, (190, 590)), (2, (578, 590)), (3, (190, 275)), (4, (578, 275))]]
    menu = [(n, p.box(n, (x, 62))) for n, x in SETTINGS]
    steps["completion"] = [("completion button", p.box("LC_lvl_btn.png", (384, 410)))]
    stage1 = [("flour_desk.png", 65), ("water_01.png", 233), ("oil_01.png", 384),
              ("sugar_desk.png", 545), ("salt_01.png", 690)]
    steps["dough desk"] = menu + [(n, p.box(n, (x, 790))) for n, x in stage1] + [
        ("spoon_01.png", p.box("spoon_01.png", (666, 508)))]
    steps["rolling"] = menu + [("rolling_pin.png", p.box("rolling_pin.png", (384, 820)))]
    stage3 = [("L3_salt_01.png", 150), ("L3_Pepper_01.png", 300), ("L3_Tomato_soup.png", 450),
              ("L3_marjoram.png", 630)]
    steps["sauce desk"] = menu + [(n, p.box(n, (x, 790))) for n, x in stage3] + [
        ("spoon_01.png", p.box("spoon_01.png", (666, 508)))]
    steps["topping desk"] = menu + [("L4_mix01.png", p.box("L4_mix01.png", (627, 356))),
                                    ("L4_Cheese_01.png", p.box("L4_Cheese_01.png", (609, 596)))]
    for n, column in PIZZA_RECIPES.items():
        steps["toppings of pizza %d" % n] = menu + [
            (name, p.box(name, (650, y))) for name, y in column]
    steps["oven"] = menu + [
        ("L5_on_btn.png", p.box("L5_on_btn.png", (642, 586))),
        ("L5_off_btn.png", p.box("L5_off_btn.png", (642, 586))),
        ("L5_oven_button.png", p.box("L5_oven_button.png", (623, 698))),
        ("L5_pizza1.png", p.box("L5_pizza1.png", (322, 679))),
        ("L5_big_pizza_1.png", p.box("L5_big_pizza_1.png", (322, 257)))]
    return steps


def check_touchables(p, fail):
    for step, items in touchables(p).items():
        for label, b in items:
            w, h = b.size
            if w < FINGER or h < FINGER:
                fail("%s: %s is %.0f x %.0f, under %d x %d" % (step, label, w, h, FINGER, FINGER))
            if not b.inside(Box(*SCREEN)):
                fail("%s: %s %s leaves the screen" % (step, label, b))
        for i, (la, a) in enumerate(items):
            for lb, b in items[i + 1:]:
                same_place = la.startswith("L5_o") and lb.startswith("L5_o")  # one switch
                if a.meets(b) and not same_place:
                    fail("%s: %s %s overlaps %s %s" % (step, la, a, lb, b))


def first_meeting(tool_box_at, target, start, end, steps=400):
    """Along a straight drag, the first fraction where the tool's box meets the target."""
    for i in range(steps + 1):
        t = i / steps
        f = (start[0] + (end[0] - start[0]) * t, start[1] + (end[1] - start[1]) * t)
        if tool_box_at(f).meets(target):
            return t
    return None


def first_finger_inside(target, start, end, steps=400):
    for i in range(steps + 1):
        t = i / steps
        if target.has((start[0] + (end[0] - start[0]) * t, start[1] + (end[1] - start[1]) * t)):
            return t
    return 1.0


def drags(p):
    """(label, start, tool box at a finger point, target box)."""
    def tool(name, anchor=(0.5, 0.5), rotation=0.0, scale=(1, 1)):
        return lambda f: p.box(name, f, scale, anchor, rotation)

    def probe(offset, scale=(1, 1)):
        return lambda f: p.box("dott_sprite.png", (f[0] + offset[0], f[1] + offset[1]), scale)

    bowl1 = p.box("L1_bowl.png", (384, 357))
    bowl3 = p.box("L3_bowl.png", (384, 350))
    out = [
        ("flour", (65, 790), tool("flour_01.png"), bowl1),
        ("water", (233, 790), tool("water_01.png"), bowl1),
        ("oil", (384, 790), tool("oil_01.png"), bowl1),
        ("sugar", (545, 790), tool("sugar_01.png"), bowl1),
        ("salt", (690, 790), tool("salt_01.png", (0, 0.5), -50), bowl1),
        ("sauce salt", (150, 790), tool("L3_salt_01.png", (0, 0.5), -50), bowl3),
        ("pepper", (300, 790), tool("L3_papr_open_02.png"), bowl3),
        ("tomato sauce", (450, 790), tool("L3_Tomato_soup_open.png"), bowl3),
        ("marjoram", (630, 790), tool("L3_marjoram.png"), bowl3),
        ("rolling pin", (384, 820), probe((0, 0)), p.box("bun_01.png", (380, 502))),
        ("mixture", (627, 356), probe((-230, 20)), p.box("dott_sprite.png", (258, 463))),
        ("cheese, first grater place", (609, 596), tool("L4_Cheese_01.png"),
         p.box("dott_sprite.png", (192, 709))),
        ("cheese, second grater place", (609, 596), tool("L4_Cheese_04.png"),
         p.box("dott_sprite.png", (355, 709))),
    ]
    for n in range(1, 5):
        small = p.box("L5_pizza%d.png" % n, (322, 679))
        out.append(("pizza %d into the oven" % n, (322, 257), probe((0, 0)), small))
        out.append(("pizza %d onto the table" % n, (322, 679), probe((0, 0)),
                    p.box("dott_sprite.png", (322, 257), (3, 3))))
    return out


def target_centre(b):
    return ((b.x0 + b.x1) / 2, (b.y0 + b.y1) / 2)


def check_drags(p, fail):
    for label, start, tool_at, target in drags(p):
        end = target_centre(target)
        t_tool = first_meeting(tool_at, target, start, end)
        t_finger = first_finger_inside(target, start, end)
        if t_tool is None:
            fail("drag %s: the tool never meets its target %s" % (label, target))
        elif t_tool >= t_finger:
            fail("drag %s: the finger reaches the target (%.2f) before the tool (%.2f)"
                 % (label, t_finger, t_tool))


def rubs(p):
    """(label, probe box at a finger point, target box, radius): the spot is where the
    probe sits on the target's centre."""
    def probe(offset):
        return lambda f: p.box("dott_sprite.png", (f[0] + offset[0], f[1] + offset[1]))
    return [
        ("dough spoon", probe((-130, -250)), p.box("back_mix.png", (384, 408), (1.2, 1.2)),
         (-130, -250), RUB_RADIUS),
        ("sauce spoon", probe((-130, -250)), p.box("L3_mix_01.png", (384, 350)),
         (-130, -250), RUB_RADIUS),
        ("mixture drop", probe((-230, 20)), p.box("dott_sprite.png", (258, 463)),
         (-230, 20), DROP_RADIUS),
        ("rolling", probe((0, 0)), p.box("bun_01.png", (380, 502)), (0, 0), 2 * RUB_RADIUS),
        ("grating", lambda f: p.box("L4_Cheese_04.png", f), p.box("dott_sprite.png", (192, 709)),
         (0, 0), RUB_RADIUS),
    ]


def check_rubs(p, fail):
    for label, probe_at, target, offset, radius in rubs(p):
        cx, cy = target_centre(target)
        spot = (cx - offset[0], cy - offset[1])
        for i in range(36):
            a = 2 * math.pi * i / 36
            f = (spot[0] + radius * math.cos(a), spot[1] + radius * math.sin(a))
            if not probe_at(f).meets(target):
                fail("rubbing %s: the finger %.0f from its spot at angle %d misses %s"
                     % (label, radius, i * 10, target))
                break
    w, h = p.size("spoon_02.png")
    if w <= 130 or h <= 250:
        fail("spoon_02.png (%d x %d) cannot reach its tip 130 left of, 250 below its corner"
             % (w, h))


def check_oven(p, fail):
    door, hot = p.box("L5_oven_2.png", (384, 718)), p.box("L5_oven_3.png", (384, 718))
    open_door = p.box("L5_oven_2.png", (-16, 718))
    for n in range(1, 5):
        small = p.box("L5_pizza%d.png" % n, (322, 679))
        if not small.inside(door) or not small.inside(hot):
            fail("the closed door %s does not cover pizza %d %s" % (door, n, small))
        if open_door.meets(small):
            fail("the open door %s still covers pizza %d %s" % (open_door, n, small))
    oven = p.box("L5_oven_1.png", (384, 718))
    if not door.inside(oven):
        fail("the door %s sticks out of the oven %s" % (door, oven))


def check_inside(p, fail):
    """Layers that must lie within the thing they belong to."""
    pairs = []
    base = p.box("L4_pizza_bun.png", (257, 451))
    for n in ["L4_mixup.png", "L4_cheese.png"] + TOPPING_PICTURES:
        pairs.append((n, p.box(n, (258, 463)), "the pizza base", base))
    bowl1 = p.box("L1_bowl.png", (384, 357))
    for n, at in [("flour_02.png", (378, 335)), ("flour_mix_04.png", (378, 335)),
                  ("flour_watr_03.png", (378, 335)), ("oil.png", (376, 383)),
                  ("sugar.png", (373, 378)), ("Salt_bowl.png", (394, 392))]:
        pairs.append((n, p.box(n, at), "the dough bowl", bowl1))
    bowl3 = p.box("L3_bowl.png", (384, 350))
    for n, at in [("L3_mix_01.png", (384, 350)), ("L3_tomato.png", (450, 310)),
                  ("L3_Pepper_greek.png", (297, 394)), ("L3_marjoram_greek.png", (299, 290)),
                  ("Salt_bowl.png", (401, 438))]:
        pairs.append((n, p.box(n, at), "the sauce bowl", bowl3))
    pairs.append(("LC_lvl_btn.png", p.box("LC_lvl_btn.png", (384, 410)), "the panel",
                  p.box("LC_Frame.png", (384, 512))))
    for name, box, what, outer in pairs:
        if not box.inside(outer):
            fail("%s %s is not inside %s %s" % (name, box, what, outer))
    # streams fall from the tool into the bowl: their lower end lies over the bowl
    for n, at, bowl in [("sugar_animation_02.png", (382, 474), bowl1),
                        ("water_02.png", (403, 475), bowl1),
                        ("oil_animation_01.png", (410, 480), bowl1),
                        ("oil_animation_01.png", (454, 370), bowl3)]:
        s = p.box(n, at)
        if not (bowl.x0 < s.x0 and s.x1 < bowl.x1 and bowl.y0 < s.y0 < bowl.y1):
            fail("the stream %s at %s %s does not end in its bowl %s" % (n, at, s, bowl))


def check_offscreen_starts(p, fail):
    screen = Box(*SCREEN)
    starts = [("mainscreen_title.png", (384, 1766)), ("mainscreen_play_btn.png", (1855, 127)),
              ("home.png", (-447, 830)), ("LC_Frame.png", (384, 2036)),
              ("LC_lvl_btn.png", (384, 1934))]
    starts += [(n, (650, 1536)) for n, _ in sum(PIZZA_RECIPES.values(), [])]
    for n, at in starts:
        if p.box(n, at).meets(screen):
            fail("%s waiting at %s is already on the screen" % (n, at))


def check_files(folder, p, fail):
    with open(os.path.join(HERE, "manifest.txt")) as f:
        names = [l.strip() for l in f if l.strip() and not l.startswith("#")]
    for n in names:
        try:
            w, h, depth, colour, trns = png_header(os.path.join(folder, n))
        except (OSError, ValueError) as e:
            fail("%s: %s" % (n, e))
            continue
        if depth != 8 and not (colour == 3 and depth < 8):  # small palettes pack their indices
            fail("%s: %d bits per channel, not 8" % (n, depth))
        kind = describe(colour, trns)
        if n in FILLERS:
            size, opaque = FILLERS[n]
            wanted = is_opaque if opaque else has_alpha
            if (w, h) != size or not wanted(colour, trns):
                fail("%s: needs %d x %d %s, is %d x %d %s"
                     % (n, size[0], size[1], "opaque" if opaque else "with alpha", w, h, kind))
            continue
        background = n.endswith("_bg.png")
        if background and ((w, h) != (768, 1024) or not is_opaque(colour, trns)):
            fail("%s: a background must be 768 x 1024 and opaque, is %d x %d %s"
                 % (n, w, h, kind))
        if not background and not has_alpha(colour, trns):
            fail("%s: a sprite must carry alpha (RGBA or a palette with alpha), is %s" % (n, kind))
    for group in SAME_SIZE:
        sizes = {n: p.size(n) for n in group}
        if len(set(sizes.values())) > 1:
            fail("frames of one node differ in size: %s" % sizes)
    return names


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "..", "..", "resources")
    failures = []
    p = Pictures(folder)
    check_files(folder, p, failures.append)
    if not failures:
        for check in (check_touchables, check_drags, check_rubs, check_oven, check_inside,
                      check_offscreen_starts):
            check(p, failures.append)
    for f in failures:
        print("FAIL " + f)
    print("%d size rules failed" % len(failures) if failures else "all size rules hold")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
