"""Checks every particle description in resources/ (standard library only).

Usage: python3 tools/particles/check_plists.py [resource folder]
Prints one line per problem, naming the file and the key, and exits 1 if there is any.
"""
import os
import sys
import xml.etree.ElementTree as ElementTree

NUMBER_KEYS = (
    "maxParticles duration emitterType particleLifespan particleLifespanVariance "
    "angle angleVariance sourcePositionVariancex sourcePositionVariancey "
    "sourcePositionx sourcePositiony startParticleSize startParticleSizeVariance "
    "finishParticleSize FinishParticleSizeVariance rotationStart rotationStartVariance "
    "rotationEnd rotationEndVariance "
    "startColorRed startColorGreen startColorBlue startColorAlpha "
    "startColorVarianceRed startColorVarianceGreen startColorVarianceBlue "
    "startColorVarianceAlpha finishColorRed finishColorGreen finishColorBlue "
    "finishColorAlpha finishColorVarianceRed finishColorVarianceGreen "
    "finishColorVarianceBlue finishColorVarianceAlpha blendFuncSource blendFuncDestination "
    "yCoordFlipped speed speedVariance gravityx gravityy radialAcceleration "
    "radialAccelVariance tangentialAcceleration tangentialAccelVariance "
    "maxRadius maxRadiusVariance minRadius minRadiusVariance "
    "rotatePerSecond rotatePerSecondVariance").split()
STRING_KEYS = ("textureFileName",)
OPTIONAL_STRING_KEYS = ("textureImageData",)
COLOUR_KEYS = [k for k in NUMBER_KEYS if k.startswith(("startColor", "finishColor"))]

# How long each effect may emit, by where it is used: (shortest, longest) in seconds,
# None for forever (-1).
DURATIONS = {
    "BG_Cheese_Part.plist": None,
    "Back_Stars.plist": None,
    "lc_back_part.plist": None,
    "Sugar_Part.plist": None,
    "BG_star_flow.plist": (0.3, 1.5),
    "Solt_Part.plist": (0.1, 0.6),
    "Papper_Part.plist": (0.1, 0.6),
    "Marjoram_Part.plist": (0.1, 0.6),
    "Cheese_Part.plist": (0.1, 0.4),
}
# A rub on the grater makes a new emitter each time, so each must stay sparse.
CHEESE_MOST_PARTICLES = 10

PNG_MAGIC = b"\x89PNG\r\n\x1a\n"


def read_plist(path):
    """The top dict as {key: (value type, text)}; raises ValueError on a bad shape."""
    try:
        root = ElementTree.parse(path).getroot()
    except ElementTree.ParseError as error:
        raise ValueError("not well-formed XML: %s" % error)
    if root.tag != "plist" or len(root) != 1 or root[0].tag != "dict":
        raise ValueError("expected <plist> holding one <dict>")
    items = list(root[0])
    if len(items) % 2:
        raise ValueError("a <key> has no value")
    pairs = {}
    for key, value in zip(items[0::2], items[1::2]):
        if key.tag != "key":
            raise ValueError("expected <key>, found <%s>" % key.tag)
        pairs[key.text or ""] = (value.tag, (value.text or "").strip())
    return pairs


def _number(kind, text):
    if kind == "integer":
        return int(text) if text else 0
    return float(text)


def check_types(pairs):
    problems = []
    for key in NUMBER_KEYS:
        if key not in pairs:
            problems.append("%s: missing" % key)
            continue
        kind, text = pairs[key]
        try:
            if kind not in ("real", "integer"):
                raise ValueError
            _number(kind, text)
        except ValueError:
            problems.append("%s: expected a number, found <%s>%s" % (key, kind, text))
    for key in STRING_KEYS + OPTIONAL_STRING_KEYS:
        if key in pairs and pairs[key][0] != "string":
            problems.append("%s: expected <string>, found <%s>" % (key, pairs[key][0]))
        elif key in STRING_KEYS and key not in pairs:
            problems.append("%s: missing" % key)
    return problems


def check_values(name, values, texture, resource_dir):
    problems = []
    if values["maxParticles"] < 1:
        problems.append("maxParticles: must be at least 1")
    if values["particleLifespan"] <= values["particleLifespanVariance"]:
        problems.append("particleLifespan: a particle could live no time at all")
    if values["emitterType"] not in (0, 1):
        problems.append("emitterType: must be 0 or 1")
    for key in COLOUR_KEYS:
        if not 0.0 <= values[key] <= 1.0:
            problems.append("%s: %g is outside 0..1" % (key, values[key]))
    problems += check_duration(name, values)
    problems += check_texture(texture, resource_dir)
    return problems


def check_duration(name, values):
    if name not in DURATIONS:
        return []
    duration, wanted = values["duration"], DURATIONS[name]
    if wanted is None:
        return [] if duration == -1 else ["duration: %g, but this effect must run forever" % duration]
    low, high = wanted
    problems = []
    if not low <= duration <= high:
        problems.append("duration: %g is outside %g..%g s" % (duration, low, high))
    if name == "Cheese_Part.plist" and values["maxParticles"] > CHEESE_MOST_PARTICLES:
        problems.append("maxParticles: more than %d for a grating burst" % CHEESE_MOST_PARTICLES)
    return problems


def check_texture(texture, resource_dir):
    if not texture or os.path.basename(texture) != texture or texture.startswith("."):
        return ["textureFileName: '%s' must be a plain file name in the resource folder" % texture]
    path = os.path.join(resource_dir, texture)
    try:
        with open(path, "rb") as picture:
            if picture.read(8) != PNG_MAGIC:
                return ["textureFileName: %s is not a PNG" % path]
    except OSError:
        return ["textureFileName: %s does not exist" % path]
    return []


def check_file(path, resource_dir):
    try:
        pairs = read_plist(path)
    except (OSError, ValueError) as error:
        return [str(error)]
    problems = check_types(pairs)
    if problems:
        return problems
    values = {key: _number(*pairs[key]) for key in NUMBER_KEYS}
    return check_values(os.path.basename(path), values, pairs["textureFileName"][1], resource_dir)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    resource_dir = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "..", "resources")
    names = sorted(n for n in os.listdir(resource_dir) if n.endswith(".plist"))
    missing = sorted(set(DURATIONS) - set(names))
    failed = ["%s: missing" % name for name in missing]
    for name in names:
        failed += ["%s: %s" % (name, p) for p in check_file(os.path.join(resource_dir, name),
                                                            resource_dir)]
    for line in failed:
        print(line)
    print("%d descriptions checked, %d problems" % (len(names), len(failed)))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
