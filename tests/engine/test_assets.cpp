#include <gtest/gtest.h>

#include <cstring>

#include "assets/assets.h"
#include "engine_fixture.h"

using AssetsTest = FixtureTest;

namespace {

std::vector<std::uint8_t> pixelAt(const engine::PixelView& v, int x, int y) {
    const std::uint8_t* p = v.rgba + (static_cast<std::size_t>(y) * v.width + x) * 4;
    return {p, p + 4};
}

}  // namespace

TEST_F(AssetsTest, PictureSizeComesFromTheHeaderAndThePixelsWhenAsked) {
    const auto t = assets.texture("tiny.png");
    ASSERT_TRUE(t);
    EXPECT_FALSE(t->placeholder);
    EXPECT_EQ(t->width, 3);
    EXPECT_EQ(t->height, 2);
    EXPECT_TRUE(t->pixels.empty());  // nothing decoded until a renderer asks

    engine::Pixels decoded;
    const engine::PixelView v = engine::texturePixels(*t, decoded);
    ASSERT_NE(v.rgba, nullptr);
    EXPECT_EQ(v.rgba, decoded.rgba.get());
    EXPECT_EQ(v.width, 3);
    EXPECT_EQ(v.height, 2);
    EXPECT_EQ(pixelAt(v, 0, 0), (std::vector<std::uint8_t>{255, 0, 0, 255}));  // top row first
    EXPECT_EQ(pixelAt(v, 2, 1), (std::vector<std::uint8_t>{128, 128, 128, 128}));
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

// Files that are no PNG or too large for one: refused from their first bytes, before any
// decoding, with one error naming the file and the reason, then a placeholder.
TEST_F(AssetsTest, RefusedPicturesGiveOneErrorAndAPlaceholder) {
    struct Case {
        std::string name;
        std::string why;
    };
    const Case cases[] = {
        {"not_a_picture.png", "not a PNG file (no PNG signature)"},
        {"size_bomb.tga", "not a PNG file (no PNG signature)"},  // a run-length TGA that claims 65535x65535
        {"huffman.jpg", "not a PNG file (no PNG signature)"},    // upsets the JPEG decoder of stb 2.27
        {"huge_dimensions.png", "23170x23170 pixels, larger than the limit of 4096x4096"},
        {"too_wide.png", "4097x1 pixels, larger than the limit of 4096x4096"},
    };
    for (const Case& c : cases) {
        capture.events.clear();
        const auto t = assets.texture(c.name);
        assets.texture(c.name);
        EXPECT_TRUE(t->placeholder) << c.name;
        EXPECT_EQ(t->width, engine::kPlaceholderSize) << c.name;
        ASSERT_EQ(capture.errors().size(), 1u) << c.name;
        EXPECT_EQ(capture.errors()[0],
                  "picture \"" + c.name + "\" refused (" + fixturesDir() + "/" + c.name + ": " + c.why + ")");
    }
}

// A header that reads well over data that does not: the size stands (layout used it), the
// error comes when it is first drawn, once, and it draws as the checker.
// A file damaged past its header (cut short, a chunk that fails its CRC) is found when it is
// read: one line then, the placeholder from the start, nothing decoded.
TEST_F(AssetsTest, ADamagedPictureIsFoundWhenItIsRead) {
    const auto t = assets.texture("truncated.png");
    EXPECT_TRUE(t->placeholder);
    ASSERT_EQ(capture.errors().size(), 1u);
    EXPECT_NE(capture.errors()[0].find("picture \"truncated.png\" is damaged (" + fixturesDir() + "/truncated.png: its "),
              std::string::npos)
        << capture.errors()[0];
    std::string why;
    EXPECT_TRUE(engine::readPngSize(*assets.readFile("truncated.png"), why)) << "the header alone is whole";
}

// Chunks whole and their CRCs right, but pixel data that will not inflate: said once, when first
// drawn, and drawn as the placeholder from then on.
TEST_F(AssetsTest, PixelsThatWillNotDecodeAreSaidOnceWhenFirstDrawn) {
    const auto t = assets.texture("scrambled_pixels.png");
    EXPECT_FALSE(t->placeholder);
    EXPECT_EQ(t->width, 3);
    EXPECT_EQ(t->height, 2);
    EXPECT_TRUE(capture.errors().empty());

    for (int draw = 0; draw < 2; ++draw) {
        engine::Pixels decoded;
        const engine::PixelView v = engine::texturePixels(*t, decoded);
        EXPECT_EQ(v.width, engine::kPlaceholderSize);
        EXPECT_EQ(pixelAt(v, 0, 0), (std::vector<std::uint8_t>{255, 0, 255, 255}));
    }
    ASSERT_EQ(capture.errors().size(), 1u);
    EXPECT_NE(capture.errors()[0].find("picture \"scrambled_pixels.png\" could not be decoded (" + fixturesDir() +
                                       "/scrambled_pixels.png: "),
              std::string::npos)
        << capture.errors()[0];
}

TEST_F(AssetsTest, DecodingFromMemoryHasTheSameLimits) {
    std::string why;
    const auto tiny = assets.readFile("tiny.png");
    const engine::Pixels ok = engine::decodePng(*tiny, why);
    ASSERT_TRUE(ok.rgba);
    EXPECT_EQ(ok.byteCount(), 3u * 2 * 4);

    const auto huge = assets.readFile("huge_dimensions.png");
    EXPECT_FALSE(engine::readPngSize(*huge, why));
    EXPECT_FALSE(engine::decodePng(*huge, why).rgba);
    EXPECT_EQ(why, "23170x23170 pixels, larger than the limit of 4096x4096");
    EXPECT_FALSE(engine::decodePng(std::vector<std::uint8_t>{}, why).rgba);
    EXPECT_EQ(why, "empty file");
}

// An empty IDAT chunk before the data is legal and carries nothing; the decoder must not trip on it.
TEST_F(AssetsTest, AnEmptyFirstDataChunkDecodesAsWithout) {
    std::string why;
    const std::vector<std::uint8_t> plain = *assets.readFile("tiny.png");
    std::vector<std::uint8_t> padded = plain;
    const std::uint8_t emptyIdat[12] = {0, 0, 0, 0, 'I', 'D', 'A', 'T', 0x35, 0xaf, 0x06, 0x1e};
    const std::size_t afterHeader = 8 + 12 + 13;  // signature, then the IHDR chunk
    padded.insert(padded.begin() + afterHeader, std::begin(emptyIdat), std::end(emptyIdat));
    const engine::Pixels a = engine::decodePng(plain, why);
    const engine::Pixels b = engine::decodePng(padded, why);
    ASSERT_TRUE(b.rgba) << why;
    ASSERT_EQ(a.byteCount(), b.byteCount());
    EXPECT_EQ(std::memcmp(a.rgba.get(), b.rgba.get(), a.byteCount()), 0);
}

// A chunk that claims more than the file holds is refused before the decoder sizes a buffer by it
// (a 1 KB file asked for 2 GB).
TEST_F(AssetsTest, AChunkLongerThanTheFileIsRefusedBeforeDecoding) {
    std::string why;
    std::vector<std::uint8_t> bytes = *assets.readFile("tiny.png");
    const std::uint8_t lying[8] = {0x49, 0x49, 0x49, 0x49, 'I', 'D', 'A', 'T'};
    const std::size_t afterHeader = 8 + 12 + 13;
    bytes.insert(bytes.begin() + afterHeader, std::begin(lying), std::end(lying));
    EXPECT_TRUE(engine::readPngSize(bytes, why));
    EXPECT_FALSE(engine::decodePng(bytes, why).rgba);
    EXPECT_EQ(why, "broken PNG (chunk at byte 33 says it holds 1229539657 bytes, past the end of the file)");
}

TEST_F(AssetsTest, PicturesNothingHoldsAreReleasedAndPlaceholdersKept) {
    const auto kept = assets.texture("tiny.png");
    assets.texture("dot.png");
    assets.texture("nowhere.png");
    EXPECT_EQ(assets.cachedTextureCount(), 3u);
    assets.releaseUnusedTextures();
    EXPECT_EQ(assets.cachedTextureCount(), 2u);
    EXPECT_EQ(assets.texture("tiny.png").get(), kept.get());
    assets.texture("nowhere.png");
    EXPECT_EQ(capture.errors().size(), 1u);  // still said once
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

TEST(AssetsInstalled, FallsBackToResourcesAndUsesTheRuntimesOwn) {
    EXPECT_EQ(engine::assets().root(), "resources");  // no runtime
    engine::Assets mine(fixturesDir());
    {
        engine::RuntimeScope engine({.assets = &mine});
        EXPECT_EQ(&engine::assets(), &mine);
    }
    engine::RuntimeScope withoutAssets({});
    EXPECT_EQ(engine::assets().root(), "resources");
}
