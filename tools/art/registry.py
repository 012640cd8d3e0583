"""The picture table: every file's size and the function that draws it.

Sizes are gameplay: each one sets a hit or overlap box, and check_sizes.py tests them
against the scenes' design points. Change a size here, then run that check.
"""
import paint

# name: (width, height). Backgrounds are opaque and fill the 768 x 1024 design screen.
SIZES = {
    # title scene
    "mainscreen_bg.png": (768, 1024),
    "mainscreen_charector.png": (380, 480),
    "mainscreen_title.png": (600, 260),
    "mainscreen_play_btn.png": (190, 190),
    # pizza-choice scene: pictures 300 x 280 at 388 x 315 spacing never touch
    "levelscreen_bg.png": (768, 1024),
    "levelscreen_title.png": (460, 130),
    "levelscreen_level_1.png": (300, 280),
    "levelscreen_level_2.png": (300, 280),
    "levelscreen_level_3.png": (300, 280),
    "levelscreen_level_4.png": (300, 280),
    # settings buttons sit 100 apart: 92 leaves a gap and stays above a finger's 90
    "home.png": (92, 92),
    "setting.png": (92, 92),
    "music_on.png": (92, 92),
    "music_off.png": (92, 92),
    "Refresh.png": (92, 92),
    "hint_up.png": (84, 108),
    "hint_down.png": (84, 108),
    # the one probe: 60 lets the mixture (held 230 to the left of the finger) meet the
    # pizza centre on a straight drag from its bowl
    "dott_sprite.png": (60, 60),
    "LC_Frame.png": (560, 480),
    "LC_lvl_btn.png": (200, 104),
    # dough stage
    "L1_bg.png": (768, 1024),
    "L1_bowl.png": (440, 300),
    "L1_bowl_UP.png": (440, 300),
    "flour_02.png": (360, 150),
    "flour_watr_03.png": (360, 150),
    "flour_mix_04.png": (360, 160),
    "flour_mix_05.png": (360, 160),
    "flour_mix_06.png": (360, 160),
    "flour_mix_07.png": (360, 160),
    "flour_mix_08.png": (360, 160),
    "oil.png": (200, 70),
    "sugar.png": (220, 80),
    "Salt_bowl.png": (160, 60),
    "water_01.png": (120, 160),
    "water_02.png": (64, 150),
    "water_03.png": (64, 150),
    "oil_01.png": (100, 170),
    "oil_02.png": (100, 170),
    "oil_03.png": (100, 170),
    "oil_animation_01.png": (50, 170),
    "oil_animation_02.png": (50, 170),
    "sugar_animation_02.png": (70, 150),
    "flour_desk.png": (120, 150),
    "flour_01.png": (130, 170),
    "sugar_desk.png": (120, 140),
    "sugar_01.png": (110, 150),
    "salt_01.png": (90, 150),
    "spoon_01.png": (100, 200),
    # the spoon hangs from its top right corner; its bowl is at (-130, -250) from there
    "spoon_02.png": (170, 290),
    "back_mix.png": (320, 150),
    # rolling stage: one canvas for every bun, so the rolling area is the flat base's size
    "L2_bg.png": (768, 1024),
    "bun_01.png": (460, 340),
    "bun_02.png": (460, 340),
    "bun_03.png": (460, 340),
    "bun_04.png": (460, 340),
    "bun_05.png": (460, 340),
    "rolling_pin.png": (400, 110),
    # sauce stage: seen from above, the sauce turns about its centre while stirred
    "L3_bg.png": (768, 1024),
    "L3_bowl.png": (440, 440),
    "L3_mix_01.png": (360, 360),
    "L3_mix_02.png": (360, 360),
    "L3_tomato.png": (180, 180),
    "L3_Pepper_greek.png": (110, 80),
    "L3_marjoram_greek.png": (110, 80),
    "L3_salt_01.png": (90, 150),
    "L3_Pepper_01.png": (100, 150),
    "L3_papr_open_02.png": (100, 150),
    "L3_Tomato_soup.png": (130, 150),
    "L3_Tomato_soup_open.png": (130, 150),
    "L3_marjoram.png": (110, 150),
    # topping stage: the pizza's layers are centred 12 points above the base's centre
    "L4_bg.png": (768, 1024),
    "L4_pizza_bun.png": (430, 420),
    "L4_mixup.png": (370, 340),
    "L4_cheese.png": (360, 330),
    "L4_mix01.png": (200, 150),
    # held at (0.9, 0.4): the pouring lip lies at the mixture probe, 230 left of the finger
    "L4_mix02.png": (280, 200),
    "L4_Cheese_01.png": (180, 130),
    "L4_Cheese_02.png": (180, 130),
    "L4_Cheese_03.png": (180, 130),
    "L4_Cheese_04.png": (180, 130),
    "L4_cheese_Grater.png": (150, 220),
    # topping desk items: 140 high, so pizza 3's column at 170 spacing keeps gaps
    "L4_black_olives.png": (150, 140),
    "L4_corn.png": (150, 140),
    "L4_green_peppers.png": (150, 140),
    "L4_mushrooms.png": (150, 140),
    "L4_onion.png": (150, 140),
    "L4_paneer.png": (150, 140),
    "L4_red_peppers.png": (150, 140),
    "L4_tomato.png": (150, 140),
    # oven stage: the door (390 wide) covers the small pizza and uncovers it 400 to the left
    "L5_bg.png": (768, 1024),
    "L5_oven_1.png": (660, 410),
    "L5_oven_2.png": (390, 300),
    "L5_oven_3.png": (390, 300),
    "L5_oven_button.png": (96, 96),
    "L5_on_btn.png": (100, 90),
    "L5_off_btn.png": (100, 90),
    # the big pizza stops short of the settings buttons at the bottom edge
    "L5_big_pizza_1.png": (292, 286),
    "L5_big_pizza_2.png": (292, 286),
    "L5_big_pizza_3.png": (292, 286),
    "L5_big_pizza_4.png": (292, 286),
    "L5_pizza1.png": (224, 110),
    "L5_pizza2.png": (224, 110),
    "L5_pizza3.png": (224, 110),
    "L5_pizza4.png": (224, 110),
    # the backdrop beside the game's column, repeated by the renderer: the wall both ways
    # (opaque), the bunting along the view's top edge
    "backdrop_wall.png": (256, 256),
    "backdrop_bunting.png": (512, 160),
    # the browser's waiting scene: the turning pizza, and its yellow stretched over the screen
    "waiting_pizza.png": (240, 240),
    "waiting_bg.png": (16, 16),
}

# tiled or stretched pictures drawn opaque, like the backgrounds
OPAQUE = {"backdrop_wall.png", "waiting_bg.png"}

TOPPING_SIZE = (340, 310)
for _n in ("pizza_01_green_chili_01", "pizza_01_panir_02", "pizza_01_red_chili_03",
           "pizza_02_drax_04", "pizza_02_gren_chili_01", "pizza_02_masrum_02",
           "pizza_02_tomato_03", "pizza_03_drax_05", "pizza_03_corn_03",
           "pizza_03_green_chili_04", "pizza_03_onian_01", "pizza_03_tomato_02",
           "pizza_04_green_chili_01", "pizza_04_onion_03", "pizza_04_panir_02",
           "pizza_04_tomato_04"):
    SIZES[_n + ".png"] = TOPPING_SIZE

DRAWERS = {}


def picture(*names):
    """Register fn(ctx, w, h, name, lib) as the drawing of the named pictures."""
    def register(fn):
        for n in names:
            if n in DRAWERS:
                raise ValueError("drawn twice: " + n)
            DRAWERS[n] = fn
        return fn
    return register


def is_background(name):
    return SIZES[name] == (768, 1024)


def is_opaque(name):
    return is_background(name) or name in OPAQUE


class Library:
    """Renders pictures on demand and keeps them, so composites reuse the real files."""

    def __init__(self):
        self.done = {}

    def get(self, name):
        if name not in self.done:
            w, h = SIZES[name]
            surface, ctx = paint.canvas(w, h, opaque=is_opaque(name))
            DRAWERS.get(name, placeholder)(ctx, w, h, name, self)
            surface.flush()
            self.done[name] = surface
        return self.done[name]


def placeholder(ctx, w, h, name, lib):
    """A plain rounded card, for a picture that has no drawing of its own yet."""
    seed = sum(map(ord, name))
    colours = ["yellow", "orange", "green", "sky", "pink", "purple", "teal", "wood"]
    fill = colours[seed % len(colours)]
    if is_opaque(name):
        paint.flat(ctx, paint.rrect(0, 0, w, h, 0), fill)
        return
    paint.shape(ctx, paint.rrect(3, 3, w - 6, h - 6, min(w, h) * 0.25), fill)
