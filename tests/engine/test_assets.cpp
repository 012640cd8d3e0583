#include <gtest/gtest.h>

#include "engine/assets/assets.h"
#include "engine_fixture.h"

using AssetsTest = FixtureTest;

TEST_F(AssetsTest, PictureIsDecodedToRgbaTopRowFirst) {
    const auto t = assets.texture("tiny.png");
    ASSERT_TRUE(t);
    EXPECT_FALSE(t->placeholder);
    EXPECT_EQ(t->width, 3);
    EXPECT_EQ(t->height, 2);
    ASSERT_EQ(t->pixels.size(), 3u * 2 * 4);
    const std::vector<std::uint8_t> firstPixel(t->pixels.begin(), t->pixels.begin() + 4);
    const std::vector<std::uint8_t> lastPixel(t->pixels.end() - 4, t->pixels.end());
    EXPECT_EQ(firstPixel, (std::vector<std::uint8_t>{255, 0, 0, 255}));
    EXPECT_EQ(lastPixel, (std::vector<std::uint8_t>{128, 128, 128, 128}));
    EXPECT_TRUE(capture.errors().empty());
}

TEST_F(AssetsTest, PictureIsDecodedOnceAndShared) {
    const auto a = assets.texture("tiny.png");
    const auto b = assets.texture("tiny.png");
    EXPECT_EQ(a.get(), b.get());
    EXPECT_EQ(assets.cachedTextureCount(), 1u);
}

TEST_F(AssetsTest, MissingPictureGivesOneErrorAndACachedPlaceholder) {
    const auto first = assets.texture("nowhere.png");
    const auto again = assets.texture("nowhere.png");
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->placeholder);
    EXPECT_EQ(first->width, engine::kPlaceholderSize);
    EXPECT_EQ(first->height, engine::kPlaceholderSize);
    EXPECT_EQ(first.get(), again.get());
    ASSERT_EQ(capture.errors().size(), 1u);
    EXPECT_EQ(capture.errors()[0],
              "picture \"nowhere.png\" not found (looked for " + fixturesDir() + "/nowhere.png)");
}

TEST_F(AssetsTest, PlaceholderIsAVisibleMagentaAndWhiteChecker) {
    const auto t = assets.texture("nowhere.png");
    auto pixel = [&](int x, int y) {
        const std::uint8_t* p = &t->pixels[(static_cast<std::size_t>(y) * t->width + x) * 4];
        return std::vector<std::uint8_t>(p, p + 4);
    };
    EXPECT_EQ(pixel(0, 0), (std::vector<std::uint8_t>{255, 0, 255, 255}));
    EXPECT_EQ(pixel(8, 0), (std::vector<std::uint8_t>{255, 255, 255, 255}));
    EXPECT_EQ(pixel(8, 8), (std::vector<std::uint8_t>{255, 0, 255, 255}));
}

// Files that exist but are no picture: each gives one error naming the file, then a placeholder.
TEST_F(AssetsTest, UndecodablePicturesGiveOneErrorAndAPlaceholder) {
    for (const std::string name : {"not_a_picture.png", "truncated.png"}) {
        capture.events.clear();
        const auto t = assets.texture(name);
        assets.texture(name);
        EXPECT_TRUE(t->placeholder) << name;
        ASSERT_EQ(capture.errors().size(), 1u) << name;
        EXPECT_NE(capture.errors()[0].find("picture \"" + name + "\" could not be decoded (" + fixturesDir() + "/" + name),
                  std::string::npos)
            << capture.errors()[0];
    }
}

TEST_F(AssetsTest, NamesThatLeaveTheRootAreRefused) {
    struct Case {
        std::string name;
        std::string says;
    };
    const Case cases[] = {
        {"", "file name is empty"},
        {"/etc/passwd", "\"/etc/passwd\" refused: absolute"},
        {"../x.png", "\"../x.png\" refused: \"..\""},
        {"sub/../../x.png", "\"sub/../../x.png\" refused: \"..\""},
        {"..", "\"..\" refused: \"..\""},
    };
    for (const Case& c : cases) {
        capture.events.clear();
        EXPECT_FALSE(assets.resolve(c.name)) << c.name;
        ASSERT_EQ(capture.errors().size(), 1u) << c.name;
        EXPECT_NE(capture.errors()[0].find(c.says), std::string::npos) << capture.errors()[0];
        EXPECT_FALSE(assets.exists(c.name));
    }
}

TEST_F(AssetsTest, RefusedPictureNameStillGivesAPlaceholder) {
    const auto t = assets.texture("../fixtures/tiny.png");
    EXPECT_TRUE(t->placeholder);
    EXPECT_EQ(capture.errors().size(), 1u);
}

TEST_F(AssetsTest, DotsInsideANameAreFine) {
    EXPECT_EQ(assets.resolve("a..b.png"), fixturesDir() + "/a..b.png");
    EXPECT_EQ(assets.resolve("./tiny.png"), fixturesDir() + "/./tiny.png");
    EXPECT_TRUE(capture.errors().empty());
}

TEST_F(AssetsTest, ReadFileReturnsTheBytesOrOneError) {
    const auto bytes = assets.readFile("not_a_picture.png");
    ASSERT_TRUE(bytes);
    EXPECT_EQ(std::string(bytes->begin(), bytes->end()), "this is a text file wearing a .png name\n");
    EXPECT_TRUE(assets.exists("tiny.png"));
    EXPECT_FALSE(assets.exists("missing.plist"));
    EXPECT_TRUE(capture.errors().empty());  // exists() is a quiet question

    EXPECT_FALSE(assets.readFile("missing.plist"));
    ASSERT_EQ(capture.errors().size(), 1u);
    EXPECT_EQ(capture.errors()[0], "file \"missing.plist\" not found (looked for " + fixturesDir() + "/missing.plist)");
}

TEST_F(AssetsTest, ADirectoryIsNotAFile) {
    EXPECT_FALSE(assets.exists("."));
    EXPECT_TRUE(assets.texture(".")->placeholder);
}

TEST_F(AssetsTest, PictureFromMemoryIsDecodedAndCachedUnderItsName) {
    const auto png = assets.readFile("tiny.png");
    ASSERT_TRUE(png);
    const auto t = assets.textureFromMemory("embedded", *png);
    EXPECT_EQ(t->width, 3);
    EXPECT_EQ(assets.textureFromMemory("embedded", *png).get(), t.get());
    EXPECT_TRUE(assets.textureFromMemory("garbage", {1, 2, 3})->placeholder);
    EXPECT_EQ(capture.errors().size(), 1u);
}

TEST(AssetsInstalled, FallsBackToResourcesAndUsesTheInstalledOne) {
    engine::setAssets(nullptr);
    EXPECT_EQ(engine::assets().root(), "resources");
    engine::Assets mine(fixturesDir());
    engine::setAssets(&mine);
    EXPECT_EQ(&engine::assets(), &mine);
    engine::setAssets(nullptr);
}
