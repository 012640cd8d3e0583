"""Oven stage: the oven, its sliding door (cold and hot), the heat knob and the door switch.

The oven's picture is laid out from the scene's design points: its centre (384, 718) is the
picture centre (330, 205), so a design point (x, y) is the picture point (x - 54, 923 - y).
"""
import math

import paint as p
from registry import picture


def here(x, y):
    return x - 54, 923 - y


@picture("L5_oven_1.png")
def oven(ctx, w, h, name, lib):
    p.shape(ctx, p.rrect(4, 4, w - 8, h - 8, 40), "red", line=5, shade=0.25, shine=0.25)
    p.shape(ctx, p.rrect(24, 24, w - 48, 30, 14), p.lighter("red", 0.25), line=3)
    # the cavity behind the door, lit from above, with the rack the pizza lies on
    x0, y0 = here(189, 868)
    x1, y1 = here(579, 568)
    cavity = p.rrect(x0 + 8, y0 + 10, x1 - x0 - 16, y1 - y0 - 20, 22)
    p.shape(ctx, cavity, "#5a3a3a", line=4, shade=0.35, shine=0)
    p.flat(ctx, p.rrect(x0 + 30, y0 + 22, x1 - x0 - 60, 10, 5), "orange", 0.9)
    rack_y = here(0, 640)[1]
    p.line(ctx, [(x0 + 20, rack_y), (x1 - 20, rack_y)], "metal_dark", 6)
    for i in range(7):
        x = x0 + 40 + i * (x1 - x0 - 80) / 6
        p.line(ctx, [(x, rack_y - 6), (x, rack_y + 6)], "metal_dark", 3)
    # the control panel on the right: knob above the door switch
    px = here(600, 0)[0]
    p.shape(ctx, p.rrect(px, 70, w - px - 22, h - 110, 20), "cream", line=4, shade=0.12)
    kx, ky = here(623, 698)
    for i in range(7):  # heat marks around the knob
        a = math.pi * (0.8 + 1.4 * i / 6)
        p.flat(ctx, p.circle(kx + math.cos(a) * 58, ky + math.sin(a) * 58, 4),
               p.mix("yellow", "red", i / 6))
    # feet
    for fx in (70, w - 70):
        p.shape(ctx, p.rrect(fx - 26, h - 16, 52, 14, 6), "olive", line=3)
    for x in (60, 110):
        p.shine(ctx, x, 110, 10, 26, 0, 0.3)


def door(ctx, w, h, hot):
    frame = "orange" if hot else "cream"
    p.shape(ctx, p.rrect(4, 4, w - 8, h - 8, 28), frame, line=5, shade=0.2, shine=0.3)
    glass = p.rrect(30, 58, w - 60, h - 90, 20)
    if hot:
        p.shape(ctx, glass, "#ff6a2a", line=4, shade=0.3, shine=0.35)
        for i in range(4):  # heat waves
            x = 80 + i * 75
            p.curve(ctx, (x, h - 60), (x - 22, h - 110), (x + 22, h - 150), (x, h - 200),
                    "yellow", 8, 0.85)
    else:
        p.shape(ctx, glass, "#3c4f7a", line=4, shade=0.3, shine=0.2)
        p.line(ctx, [(70, 90), (120, 90 + 60)], "white", 10, 0.35)
        p.line(ctx, [(110, 90), (180, 90 + 80)], "white", 6, 0.25)
    p.shape(ctx, p.rrect(w / 2 - 90, 18, 180, 24, 12), "metal", line=4, shine=0.4)


@picture("L5_oven_2.png")
def oven_door(ctx, w, h, name, lib):
    door(ctx, w, h, False)


@picture("L5_oven_3.png")
def oven_door_hot(ctx, w, h, name, lib):
    door(ctx, w, h, True)


@picture("L5_oven_button.png")
def knob(ctx, w, h, name, lib):
    c = w / 2
    p.shape(ctx, p.circle(c, c + 2, c - 4), p.darker("metal_dark", 0.3), line=0, shade=0,
            shine=0)
    p.shape(ctx, p.circle(c, c, c - 5), "metal", line=4.5, shade=0.25, shine=0.4)
    p.shape(ctx, p.rrect(c - 9, 10, 18, w - 20, 9), "white", line=3.5)
    p.flat(ctx, p.circle(c, 20, 5), "red")


def switch(ctx, w, h, light, lever_up):
    p.shape(ctx, p.rrect(4, 4, w - 8, h - 8, 22), "cream", line=4, shade=0.15)
    p.shape(ctx, p.circle(24, h / 2, 11), light, line=3, shine=0.5)
    ly = 22 if lever_up else h - 22
    p.shape(ctx, p.rrect(44, 14, 44, h - 28, 16), "metal_dark", line=3.5, shade=0.1)
    p.shape(ctx, p.circle(66, ly, 15), "white", line=3.5, shade=0.2)


@picture("L5_on_btn.png")
def switch_on(ctx, w, h, name, lib):
    switch(ctx, w, h, "green", True)


@picture("L5_off_btn.png")
def switch_off(ctx, w, h, name, lib):
    switch(ctx, w, h, "orange", False)
