"""The description checker catches what the game's reader would trip over.

Run: python3 -m unittest discover -s tools/particles
"""
import os
import tempfile
import unittest

import check_plists

PNG = b"\x89PNG\r\n\x1a\n" + b"\0" * 16


def plist(pairs):
    body = "".join("<key>%s</key>%s" % (k, v) for k, v in pairs.items())
    return '<?xml version="1.0"?><plist version="1.0"><dict>%s</dict></plist>' % body


def good_pairs():
    pairs = {key: "<real>0.5</real>" for key in check_plists.NUMBER_KEYS}
    pairs.update({"maxParticles": "<integer>5</integer>", "duration": "<real>0.3</real>",
                  "emitterType": "<integer></integer>",
                  "particleLifespan": "<real>0.7</real>",
                  "textureFileName": "<string>dot.png</string>"})
    return pairs


class CheckFileTest(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        with open(os.path.join(self.dir.name, "dot.png"), "wb") as picture:
            picture.write(PNG)

    def tearDown(self):
        self.dir.cleanup()

    def problems(self, text, name="Cheese_Part.plist"):
        path = os.path.join(self.dir.name, name)
        with open(path, "w") as out:
            out.write(text)
        return check_plists.check_file(path, self.dir.name)

    def test_a_complete_description_passes(self):
        # An empty <integer> counts as 0, as in the editors' files.
        self.assertEqual(self.problems(plist(good_pairs())), [])

    def test_each_fault_is_named(self):
        def changed(**edits):
            pairs = good_pairs()
            for key, value in edits.items():
                if value is None:
                    del pairs[key]
                else:
                    pairs[key] = value
            return plist(pairs)

        cases = [
            ("missing key", changed(FinishParticleSizeVariance=None), "FinishParticleSizeVariance: missing"),
            ("number as string", changed(speed="<string>fast</string>"), "speed: expected a number"),
            ("bad real", changed(angle="<real>ten</real>"), "angle: expected a number"),
            ("texture as number", changed(textureFileName="<real>1</real>"), "expected <string>"),
            ("missing texture", changed(textureFileName="<string>gone.png</string>"), "does not exist"),
            ("path in texture", changed(textureFileName="<string>../dot.png</string>"), "plain file name"),
            ("colour above 1", changed(startColorRed="<real>1.5</real>"), "startColorRed: 1.5"),
            ("grating burst too long", changed(duration="<real>2</real>"), "duration: 2 is outside"),
            ("grating burst forever", changed(duration="<real>-1</real>"), "duration: -1 is outside"),
            ("too many shreds", changed(maxParticles="<integer>50</integer>"), "maxParticles: more than"),
            ("no life", changed(particleLifespan="<real>0</real>"), "particleLifespan"),
            ("not xml", "<plist><dict>", "not well-formed"),
            ("no dict", "<plist><array/></plist>", "one <dict>"),
            ("dangling key", "<plist><dict><key>angle</key></dict></plist>", "has no value"),
        ]
        for label, text, expected in cases:
            with self.subTest(label):
                found = self.problems(text)
                self.assertTrue(any(expected in p for p in found), found)

    def test_a_forever_effect_must_not_end(self):
        pairs = good_pairs()
        self.assertIn("must run forever", self.problems(plist(pairs), "Back_Stars.plist")[0])
        pairs["duration"] = "<real>-1</real>"
        self.assertEqual(self.problems(plist(pairs), "Back_Stars.plist"), [])


if __name__ == "__main__":
    unittest.main()
