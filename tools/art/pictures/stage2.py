"""Rolling stage: the dough from a ball to a flat base, and the rolling pin."""
import paint as p
from registry import picture


@picture("bun_01.png", "bun_02.png", "bun_03.png", "bun_04.png", "bun_05.png")
def bun(ctx, w, h, name, lib):
    stage = int(name[-5]) - 1      # 0 a ball .. 4 a flat round base
    rx = 140 + stage * 22
    ry = 96 + stage * 18
    lift = 44 - stage * 10         # how high the dough stands above the board
    cx, cy = w / 2, h / 2 + lift / 2
    p.flat(ctx, p.ellipse(cx, cy + ry * 0.12, rx + 6, ry), "wood_dark", 0.35)   # shadow
    p.shape(ctx, p.ellipse(cx, cy, rx, ry), p.darker("dough", 0.1), line=4.5, shade=0.2)
    p.shape(ctx, p.ellipse(cx, cy - lift, rx - 4, ry - 4), "dough", line=0, shade=0,
            shine=0.3)
    if lift > 6:
        p.flat(ctx, p.rrect(cx - rx + 4, cy - lift, 2 * rx - 8, lift, 0), "dough")
        p.stroke(ctx, p.ellipse(cx, cy - lift, rx - 4, ry - 4), p.lighter("dough", 0.5), 3)
    if stage == 4:
        p.stroke(ctx, p.ellipse(cx, cy - lift, rx - 24, ry - 22), "crust", 5, 0.6)
    p.shine(ctx, cx - rx * 0.45, cy - lift - ry * 0.45, rx * 0.22, ry * 0.1, -0.3, 0.6)
    rnd = p.rand(stage + 3)
    for _ in range(7):  # a dusting of flour
        p.flat(ctx, p.circle(cx + rnd(-rx, rx) * 0.6, cy - lift + rnd(-ry, ry) * 0.5, rnd(3, 6)),
               "white", 0.7)


@picture("rolling_pin.png")
def rolling_pin(ctx, w, h, name, lib):
    cy = h / 2
    for x in (6, w - 76):
        p.shape(ctx, p.rrect(x, cy - 20, 70, 40, 20), "wood_dark", line=4.5, shine=0.3)
    p.shape(ctx, p.rrect(70, 8, w - 140, h - 16, 36), "wood", line=5, shade=0.25, shine=0.35)
    for x in (120, 200, 280):
        p.line(ctx, [(x, 18), (x + 8, h - 18)], p.darker("wood", 0.12), 3)
    p.line(ctx, [(100, 26), (w - 100, 26)], "white", 7, 0.45)
