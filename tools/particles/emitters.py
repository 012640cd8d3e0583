"""The game's particle effects, as the settings written into their .plist files.

Sizes, speeds and distances are design points; the title, choice and frame emitters are
scaled with the screen by the game, the food bursts are not. Angles run counter-clockwise
from +x, so 270 is straight down; y grows upwards, so a negative gravityy pulls down.
"""

# Every key a description carries, with the value used when an effect leaves it out.
DEFAULTS = {
    "maxParticles": 10, "duration": -1.0, "emitterType": 0,
    "particleLifespan": 1.0, "particleLifespanVariance": 0.0,
    "angle": 90.0, "angleVariance": 0.0,
    "sourcePositionVariancex": 0.0, "sourcePositionVariancey": 0.0,
    "sourcePositionx": 0.0, "sourcePositiony": 0.0,
    "startParticleSize": 10.0, "startParticleSizeVariance": 0.0,
    "finishParticleSize": -1.0, "FinishParticleSizeVariance": 0.0,
    "rotationStart": 0.0, "rotationStartVariance": 0.0,
    "rotationEnd": 0.0, "rotationEndVariance": 0.0,
    "startColorRed": 1.0, "startColorGreen": 1.0, "startColorBlue": 1.0,
    "startColorAlpha": 1.0,
    "startColorVarianceRed": 0.0, "startColorVarianceGreen": 0.0,
    "startColorVarianceBlue": 0.0, "startColorVarianceAlpha": 0.0,
    "finishColorRed": 1.0, "finishColorGreen": 1.0, "finishColorBlue": 1.0,
    "finishColorAlpha": 0.0,
    "finishColorVarianceRed": 0.0, "finishColorVarianceGreen": 0.0,
    "finishColorVarianceBlue": 0.0, "finishColorVarianceAlpha": 0.0,
    "blendFuncSource": 770, "blendFuncDestination": 771,
    "textureFileName": "particle_dot.png", "yCoordFlipped": 1,
    "speed": 0.0, "speedVariance": 0.0, "gravityx": 0.0, "gravityy": 0.0,
    "radialAcceleration": 0.0, "radialAccelVariance": 0.0,
    "tangentialAcceleration": 0.0, "tangentialAccelVariance": 0.0,
    "maxRadius": 0.0, "maxRadiusVariance": 0.0, "minRadius": 0.0, "minRadiusVariance": 0.0,
    "rotatePerSecond": 0.0, "rotatePerSecondVariance": 0.0,
}

# Title: cheese thrown up from behind the title as it lands, raining down over the
# kitchen, for as long as the title is shown.
BG_CHEESE = {
    "maxParticles": 70, "duration": -1.0,
    "particleLifespan": 3.4, "particleLifespanVariance": 0.5,
    "angle": 90.0, "angleVariance": 32.0, "speed": 360.0, "speedVariance": 110.0,
    "gravityy": -300.0, "sourcePositionVariancex": 160.0, "sourcePositionVariancey": 30.0,
    "startParticleSize": 40.0, "startParticleSizeVariance": 10.0,
    "finishParticleSize": 34.0, "FinishParticleSizeVariance": 8.0,
    "rotationStart": 0.0, "rotationStartVariance": 180.0,
    "rotationEnd": 360.0, "rotationEndVariance": 240.0,
    "finishColorAlpha": 0.35, "textureFileName": "particle_cheese.png",
}

# Pizza choice: stars twinkling all over the background, forever.
BACK_STARS = {
    "maxParticles": 40, "duration": -1.0,
    "particleLifespan": 2.4, "particleLifespanVariance": 0.9,
    "angle": 90.0, "angleVariance": 180.0, "speed": 8.0, "speedVariance": 6.0,
    "sourcePositionVariancex": 384.0, "sourcePositionVariancey": 512.0,
    "startParticleSize": 34.0, "startParticleSizeVariance": 12.0,
    "finishParticleSize": 8.0, "FinishParticleSizeVariance": 4.0,
    "rotationEnd": 90.0, "rotationEndVariance": 60.0,
    "startColorRed": 1.0, "startColorGreen": 0.85, "startColorBlue": 0.3,
    "startColorVarianceGreen": 0.1, "startColorVarianceBlue": 0.3,
    "finishColorGreen": 0.8, "finishColorBlue": 0.5,
    "textureFileName": "particle_star.png",
}

# A finished step: a burst of golden stars from the middle of the screen that falls
# away; it emits for 0.7 s and the last star is gone by 1.5 s.
BG_STAR_FLOW = {
    "maxParticles": 90, "duration": 0.7,
    "particleLifespan": 0.7, "particleLifespanVariance": 0.1,
    "angle": 90.0, "angleVariance": 180.0, "speed": 600.0, "speedVariance": 200.0,
    "gravityy": -600.0,
    "sourcePositionVariancex": 30.0, "sourcePositionVariancey": 30.0,
    "startParticleSize": 50.0, "startParticleSizeVariance": 14.0,
    "finishParticleSize": 16.0, "FinishParticleSizeVariance": 6.0,
    "rotationStartVariance": 180.0, "rotationEnd": 270.0, "rotationEndVariance": 180.0,
    "startColorRed": 1.0, "startColorGreen": 0.84, "startColorBlue": 0.2,
    "startColorVarianceGreen": 0.14, "startColorVarianceBlue": 0.45,
    "finishColorRed": 1.0, "finishColorGreen": 0.6, "finishColorBlue": 0.25,
    "finishColorAlpha": 0.0,
    "textureFileName": "particle_star.png",
}

# Behind the completion panel: a slow ring of glints just outside its edges, forever,
# riding down with the panel.
LC_BACK = {
    "maxParticles": 64, "duration": -1.0, "emitterType": 1,
    "particleLifespan": 2.0, "particleLifespanVariance": 0.5,
    "angle": 0.0, "angleVariance": 180.0,
    "maxRadius": 360.0, "maxRadiusVariance": 30.0, "minRadius": 320.0,
    "rotatePerSecond": 32.0, "rotatePerSecondVariance": 10.0,
    "startParticleSize": 34.0, "startParticleSizeVariance": 10.0,
    "finishParticleSize": 10.0, "FinishParticleSizeVariance": 4.0,
    "rotationEnd": 180.0, "rotationEndVariance": 90.0,
    "startColorRed": 1.0, "startColorGreen": 0.9, "startColorBlue": 0.4,
    "startColorVarianceBlue": 0.3, "startColorAlpha": 0.95,
    "finishColorGreen": 0.75, "finishColorBlue": 0.3,
    "textureFileName": "particle_star.png",
}

# Flour and sugar dust under the pouring bag. The game shows and hides this emitter
# around each pour long after creating it, so it runs forever.
SUGAR = {
    "maxParticles": 40, "duration": -1.0,
    "particleLifespan": 0.7, "particleLifespanVariance": 0.15,
    "angle": 270.0, "angleVariance": 14.0, "speed": 120.0, "speedVariance": 40.0,
    "gravityy": -300.0, "sourcePositionVariancex": 14.0, "sourcePositionVariancey": 4.0,
    "startParticleSize": 14.0, "startParticleSizeVariance": 4.0,
    "finishParticleSize": 26.0, "FinishParticleSizeVariance": 8.0,
    "startColorRed": 1.0, "startColorGreen": 0.98, "startColorBlue": 0.93,
    "startColorAlpha": 0.95, "finishColorGreen": 0.97, "finishColorBlue": 0.9,
}


def shake(texture, size, **changes):
    """One shake of a shaker: a short spray of bits falling into the bowl below."""
    burst = {
        "maxParticles": 30, "duration": 0.35,
        "particleLifespan": 0.5, "particleLifespanVariance": 0.1,
        "angle": 270.0, "angleVariance": 18.0, "speed": 90.0, "speedVariance": 30.0,
        "gravityy": -480.0, "sourcePositionVariancex": 12.0, "sourcePositionVariancey": 4.0,
        "startParticleSize": size, "startParticleSizeVariance": size * 0.3,
        "finishParticleSize": size * 0.8,
        "rotationStartVariance": 180.0, "rotationEndVariance": 180.0,
        "finishColorAlpha": 0.0, "textureFileName": texture,
    }
    burst.update(changes)
    return burst


SALT = shake("particle_salt.png", 9.0)
PEPPER = shake("particle_pepper.png", 10.0)
# Dried leaves are lighter: they fall slower and drift.
MARJORAM = shake("particle_herb.png", 14.0, speed=60.0, gravityy=-320.0,
                 tangentialAccelVariance=60.0, rotationEnd=200.0, particleLifespan=0.55)

# One rub on the grater: a few shreds falling from under it onto the pizza. A new
# emitter comes with every rub (255 in all), so each is short and sparse. They are born
# behind the grater and shoot down fast enough to leave it within a third of a second.
CHEESE = {
    "maxParticles": 6, "duration": 0.3,
    "particleLifespan": 0.75, "particleLifespanVariance": 0.1,
    "angle": 270.0, "angleVariance": 20.0, "speed": 200.0, "speedVariance": 40.0,
    "gravityy": -520.0, "sourcePositionVariancex": 40.0, "sourcePositionVariancey": 10.0,
    "startParticleSize": 22.0, "startParticleSizeVariance": 5.0,
    "finishParticleSize": 20.0,
    "rotationStartVariance": 180.0, "rotationEnd": 180.0, "rotationEndVariance": 180.0,
    "finishColorAlpha": 0.5, "textureFileName": "particle_cheese.png",
}

# File name in resources/ -> settings.
EMITTERS = {
    "BG_Cheese_Part.plist": BG_CHEESE,
    "Back_Stars.plist": BACK_STARS,
    "BG_star_flow.plist": BG_STAR_FLOW,
    "lc_back_part.plist": LC_BACK,
    "Sugar_Part.plist": SUGAR,
    "Solt_Part.plist": SALT,
    "Papper_Part.plist": PEPPER,
    "Marjoram_Part.plist": MARJORAM,
    "Cheese_Part.plist": CHEESE,
}


def description(settings):
    """The full key set of one description: defaults overridden by the effect."""
    unknown = set(settings) - set(DEFAULTS)
    if unknown:
        raise KeyError("unknown particle keys: %s" % ", ".join(sorted(unknown)))
    # Counts and GL enums are integers in the file, everything else reals.
    return {key: type(default)(settings.get(key, default)) for key, default in DEFAULTS.items()}
