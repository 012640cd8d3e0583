#!/usr/bin/python3
"""Writes a contact sheet of every picture and a mock-up of each scene's layout to /tmp.

usage: contact_sheet.py [RESOURCE_DIR] [OUT_DIR]
The scene mock-ups place the pictures at their design points (as the scenes do at start and
at the moments worth looking at), so misplaced bowls, streams or toppings show at once.
"""
import math
import os
import sys

import cairo

HERE = os.path.dirname(os.path.abspath(__file__))
CELL = 200

# scene: [(picture, (x, y) design point, anchor, scale, rotation, alpha)]
SCENES = {
    "title": [("mainscreen_bg.png", (384, 512)), ("mainscreen_charector.png", (384, 366)),
              ("mainscreen_title.png", (384, 742)), ("mainscreen_play_btn.png", (655, 127))],
    "choice": [("levelscreen_bg.png", (384, 512)), ("home.png", (65, 830)),
               ("levelscreen_title.png", (384, 830)),
               ("levelscreen_level_1.png", (190, 590)), ("levelscreen_level_2.png", (578, 590)),
               ("levelscreen_level_3.png", (190, 275)), ("levelscreen_level_4.png", (578, 275))],
    "dough": [("L1_bg.png", (384, 512)), ("L1_bowl.png", (384, 357)),
              ("flour_mix_04.png", (378, 335)), ("oil.png", (376, 383)),
              ("sugar.png", (373, 378)), ("Salt_bowl.png", (394, 392)),
              ("L1_bowl_UP.png", (384, 357)),
              ("flour_desk.png", (65, 790)), ("water_01.png", (233, 790)),
              ("oil_01.png", (384, 790)), ("sugar_desk.png", (545, 790)),
              ("salt_01.png", (690, 790)), ("spoon_01.png", (666, 508)),
              ("hint_up.png", (65, 680)), ("hint_down.png", (384, 615))],
    "dough flour": [("L1_bg.png", (384, 512)), ("L1_bowl.png", (384, 357)),
                    ("flour_02.png", (378, 335)), ("L1_bowl_UP.png", (384, 357)),
                    ("flour_01.png", (456, 528), (0.5, 0.5), 1, -50),
                    ("sugar_animation_02.png", (382, 474))],
    "dough oil": [("L1_bg.png", (384, 512)), ("L1_bowl.png", (384, 357)),
                  ("flour_watr_03.png", (378, 335)), ("oil.png", (376, 383)),
                  ("L1_bowl_UP.png", (384, 357)),
                  ("oil_03.png", (485, 545), (0.5, 0.5), 1, -50),
                  ("oil_animation_01.png", (410, 480))],
    "dough water": [("L1_bg.png", (384, 512)), ("L1_bowl.png", (384, 357)),
                    ("flour_watr_03.png", (378, 335)), ("L1_bowl_UP.png", (384, 357)),
                    ("water_01.png", (510, 529), (0.5, 0.5), 1, -50),
                    ("water_02.png", (403, 475))],
    "dough salt, stir": [("L1_bg.png", (384, 512)), ("L1_bowl.png", (384, 357)),
                         ("flour_mix_07.png", (378, 335)), ("L1_bowl_UP.png", (384, 357)),
                         ("salt_01.png", (458, 548), (0, 0.5), 1, -150),
                         ("spoon_02.png", (514, 658), (1, 1)),
                         ("dott_sprite.png", (384, 408), (0.5, 0.5), 1, 0, 0.5)],
    "rolling": [("L2_bg.png", (384, 512)), ("bun_01.png", (380, 502)),
                ("rolling_pin.png", (384, 820)), ("hint_up.png", (384, 741)),
                ("hint_down.png", (384, 606))],
    "rolled": [("L2_bg.png", (384, 512)), ("bun_05.png", (380, 502)),
               ("rolling_pin.png", (384, 560))],
    "sauce": [("L3_bg.png", (384, 512)), ("L3_bowl.png", (384, 350)),
              ("L3_mix_01.png", (384, 350), (0.5, 0.5), 1, 0, 0.5),
              ("L3_tomato.png", (450, 310)), ("L3_Pepper_greek.png", (297, 394)),
              ("L3_marjoram_greek.png", (299, 290)), ("Salt_bowl.png", (401, 438)),
              ("L3_salt_01.png", (150, 790)), ("L3_Pepper_01.png", (300, 790)),
              ("L3_Tomato_soup.png", (450, 790)), ("L3_marjoram.png", (630, 790)),
              ("spoon_01.png", (666, 508)), ("hint_up.png", (150, 675))],
    "sauce pouring": [("L3_bg.png", (384, 512)), ("L3_bowl.png", (384, 350)),
                      ("L3_mix_02.png", (384, 350)),
                      ("L3_Tomato_soup_open.png", (542, 422), (0.5, 0.5), 1, -50),
                      ("oil_animation_02.png", (454, 370)),
                      ("L3_papr_open_02.png", (358, 748), (0.5, 0.5), 1, -100),
                      ("L3_salt_01.png", (158, 648), (0, 0.5), 1, -150)],
    "toppings": [("L4_bg.png", (384, 512)), ("L4_pizza_bun.png", (257, 451)),
                 ("L4_mixup.png", (258, 463)), ("L4_cheese.png", (258, 463)),
                 ("pizza_03_drax_05.png", (258, 463)), ("pizza_03_corn_03.png", (258, 463)),
                 ("pizza_03_green_chili_04.png", (258, 463)),
                 ("pizza_03_onian_01.png", (258, 463)), ("pizza_03_tomato_02.png", (258, 463)),
                 ("L4_black_olives.png", (650, 812)), ("L4_corn.png", (650, 642)),
                 ("L4_green_peppers.png", (650, 472)), ("L4_onion.png", (650, 302)),
                 ("L4_tomato.png", (650, 132))],
    "cheese": [("L4_bg.png", (384, 512)), ("L4_pizza_bun.png", (257, 451)),
               ("L4_mixup.png", (258, 463)), ("L4_cheese.png", (258, 463), (0.5, 0.5), 1, 0,
                                               0.5),
               ("L4_cheese_Grater.png", (192, 709)), ("L4_Cheese_02.png", (200, 730)),
               ("L4_mix01.png", (627, 356)), ("L4_Cheese_01.png", (609, 596)),
               ("L4_mix02.png", (500, 452), (0.9, 0.4)), ("hint_up.png", (627, 505)),
               ("hint_down.png", (350, 830))],
    "oven": [("L5_bg.png", (384, 512)), ("L5_oven_1.png", (384, 718)),
             ("L5_pizza3.png", (322, 679)), ("L5_oven_2.png", (184, 718)),
             ("L5_oven_button.png", (623, 698)), ("L5_off_btn.png", (642, 586)),
             ("L5_big_pizza_3.png", (322, 257)), ("hint_up.png", (645, 530)),
             ("hint_down.png", (625, 785))],
    "oven hot": [("L5_bg.png", (384, 512)), ("L5_oven_1.png", (384, 718)),
                 ("L5_pizza2.png", (322, 679)), ("L5_oven_3.png", (384, 718)),
                 ("L5_oven_button.png", (623, 698), (0.5, 0.5), 1, 120),
                 ("L5_on_btn.png", (642, 586)), ("L5_big_pizza_2.png", (300, 600),
                                                  (0.5, 0.5), 0.8)],
    "frame": [("L2_bg.png", (384, 512)), ("LC_Frame.png", (384, 512)),
              ("LC_lvl_btn.png", (384, 410)), ("setting.png", (54, 62)), ("home.png", (154, 62)),
              ("music_off.png", (254, 62)), ("Refresh.png", (354, 62))],
}


def load(folder, name, cache={}):
    if name not in cache:
        cache[name] = cairo.ImageSurface.create_from_png(os.path.join(folder, name))
    return cache[name]


def draw_scene(folder, items):
    s = cairo.ImageSurface(cairo.FORMAT_RGB24, 768, 1024)
    ctx = cairo.Context(s)
    for item in items:
        name, (x, y) = item[0], item[1]
        anchor, scale, rot, alpha = (list(item[2:]) + [(0.5, 0.5), 1, 0, 1][len(item) - 2:])[:4]
        pic = load(folder, name)
        w, h = pic.get_width(), pic.get_height()
        ctx.save()
        ctx.translate(x, 1024 - y)
        ctx.rotate(math.radians(rot))
        ctx.scale(scale, scale)
        ctx.translate(-anchor[0] * w, -(1 - anchor[1]) * h)
        ctx.set_source_surface(pic, 0, 0)
        ctx.paint_with_alpha(alpha)
        ctx.restore()
    return s


def write_scenes(folder, out):
    names = list(SCENES)
    cols, scale = 4, 0.5
    sheet = cairo.ImageSurface(cairo.FORMAT_RGB24, int(768 * scale * cols),
                               int(1024 * scale * math.ceil(len(names) / cols)))
    ctx = cairo.Context(sheet)
    for i, n in enumerate(names):
        ctx.save()
        ctx.translate((i % cols) * 768 * scale, (i // cols) * 1024 * scale)
        ctx.scale(scale, scale)
        ctx.set_source_surface(draw_scene(folder, SCENES[n]), 0, 0)
        ctx.paint()
        ctx.restore()
    path = os.path.join(out, "art_scenes.png")
    sheet.write_to_png(path)
    return path


def write_sheet(folder, out, names, label):
    cols = 10
    rows = math.ceil(len(names) / cols)
    sheet = cairo.ImageSurface(cairo.FORMAT_RGB24, cols * CELL, rows * (CELL + 16))
    ctx = cairo.Context(sheet)
    ctx.set_source_rgb(0.55, 0.6, 0.66)
    ctx.paint()
    for i, n in enumerate(names):
        x, y = (i % cols) * CELL, (i // cols) * (CELL + 16)
        pic = load(folder, n)
        w, h = pic.get_width(), pic.get_height()
        k = min(1.0, (CELL - 8) / max(w, h))
        ctx.save()
        ctx.translate(x + (CELL - w * k) / 2, y + (CELL - h * k) / 2)
        ctx.scale(k, k)
        ctx.set_source_surface(pic, 0, 0)
        ctx.paint()
        ctx.restore()
        ctx.set_source_rgb(0, 0, 0)
        ctx.set_font_size(11)
        ctx.move_to(x + 4, y + CELL + 12)
        ctx.show_text("%s %dx%d" % (n[:-4], w, h))
    path = os.path.join(out, "art_sheet_%s.png" % label)
    sheet.write_to_png(path)
    return path


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "..", "..", "resources")
    out = sys.argv[2] if len(sys.argv) > 2 else "/tmp"
    with open(os.path.join(HERE, "manifest.txt")) as f:
        names = [l.strip() for l in f if l.strip() and not l.startswith("#")]
    sprites = [n for n in names if not n.endswith("_bg.png")]
    print(write_sheet(folder, out, sprites[:60], "1"))
    print(write_sheet(folder, out, sprites[60:], "2"))
    print(write_sheet(folder, out, [n for n in names if n.endswith("_bg.png")], "bg"))
    print(write_scenes(folder, out))


if __name__ == "__main__":
    main()
