/*
 * Parses small property lists given as text and reads the dictionary back through plistNumber and
 * plistString. The wrap helper supplies the XML header and the outer dict, so a case can spell out
 * just its keys and values. A parse gives either a dictionary or an empty result with a reason in
 * the error string, so the successful cases assert the result before they dereference it.
 */
#include <gtest/gtest.h>

#include "assets/plist.h"

namespace {

std::string wrap(const std::string& body) {
    return "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>" + body + "</dict></plist>";
}

}  // namespace

TEST(Plist, ReadsRealsIntegersAndStrings) {
    std::string error;
    const auto d = engine::parsePlist(wrap("<key>angle</key><real>-12.5</real>"
                                           "<key>maxParticles</key><integer>70</integer>"
                                           "<key>textureFileName</key><string>dot.png</string>"),
                                      error);
    ASSERT_TRUE(d) << error;
    EXPECT_DOUBLE_EQ(engine::plistNumber(*d, "angle"), -12.5);
    EXPECT_DOUBLE_EQ(engine::plistNumber(*d, "maxParticles"), 70);
    EXPECT_EQ(engine::plistString(*d, "textureFileName"), "dot.png");
}

TEST(Plist, EmptyNumbersAreZeroAndSpacesAroundNumbersAreFine) {
    std::string error;
    const auto d = engine::parsePlist(wrap("<key>a</key><integer></integer><key>b</key><real> 2.5\n</real>"), error);
    ASSERT_TRUE(d) << error;
    // The fallback of 99 tells the two outcomes apart: an empty number is stored as 0, while a key
    // that was left out would give 99.
    EXPECT_EQ(engine::plistNumber(*d, "a", 99), 0);
    EXPECT_EQ(engine::plistNumber(*d, "b"), 2.5);
}

TEST(Plist, BooleansAreSkippedAndUnknownKeysKept) {
    std::string error;
    const auto d = engine::parsePlist(wrap("<key>locked</key><true/><key>hidden</key><false/>"
                                           "<key>note</key><string>from the editor</string>"
                                           "<key>speed</key><real>3</real>"),
                                      error);
    ASSERT_TRUE(d) << error;
    EXPECT_EQ(d->count("locked"), 0u);
    EXPECT_EQ(d->count("hidden"), 0u);
    EXPECT_EQ(engine::plistString(*d, "note"), "from the editor");
    EXPECT_EQ(engine::plistNumber(*d, "speed"), 3);  // the boolean did not shift the pairs
}

TEST(Plist, MissingOrMistypedKeysFallBack) {
    std::string error;
    const auto d = engine::parsePlist(wrap("<key>name</key><string>x</string><key>n</key><real>1</real>"), error);
    ASSERT_TRUE(d);
    EXPECT_EQ(engine::plistNumber(*d, "absent", 7), 7);
    // The key exists but holds a string, so the lookup gives the caller's 7 instead of failing.
    // The reverse holds below: a number is not turned into the text "1".
    EXPECT_EQ(engine::plistNumber(*d, "name", 7), 7);
    EXPECT_EQ(engine::plistString(*d, "n"), "");
    EXPECT_EQ(engine::plistString(*d, "absent"), "");
}

TEST(Plist, BrokenTextIsRefusedWithAReason) {
    struct Case {
        std::string xml;
        // A fragment that must occur somewhere in the error, so the rest of the wording may change
        // freely.
        std::string says;
    };
    // The first five are whole documents that fail by syntax or structure; the wrapped ones are
    // sound XML with a bad number. 1e999 is written correctly but exceeds the range of a double.
    const Case cases[] = {
        {"", "No document element"},
        {"not xml at all", "No document element"},
        {"<other/>", "no <plist><dict>"},
        {"<plist><dict><key>a</key><real>1</re", "at byte"},
        {"<plist><array/></plist>", "no <plist><dict>"},
        {wrap("<key>a</key><real>ten</real>"), "key \"a\" has \"ten\", which is not a number"},
        {wrap("<key>a</key><real>1e999</real>"), "not a number"},
        {wrap("<key>a</key><real>nan</real>"), "not a number"},
    };
    for (const Case& c : cases) {
        // Fresh for each case, so a reason left by the previous one cannot satisfy the search.
        std::string error;
        EXPECT_FALSE(engine::parsePlist(c.xml, error)) << c.xml;
        EXPECT_NE(error.find(c.says), std::string::npos) << c.xml << " -> " << error;
    }
}
