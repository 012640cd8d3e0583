/*
 * Gathers quads in a QuadBatch whose send callback copies each outgoing batch into a list, then
 * checks which batches went out and what they held. Asking for room may first send the batch
 * gathered so far, and flush sends what remains at the end. A running quad number stored in x
 * makes lost, overwritten or reordered quads visible.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "render/quad_batch.h"

namespace engine {
namespace {

// What a backend would have sent: each batch's picture, blend and vertices.
struct Sent {
    int picture;
    BlendMode blend;
    std::vector<Vertex> vertices;
};

class QuadBatchTest : public ::testing::Test {
protected:
    // A backend's send: keeps a copy of the batch.
    auto send() {
        // The callback reads the batch at the moment it is called, so it must run while the
        // outgoing picture, blend and vertices are still in place. The vertices are copied because
        // the next batch reuses the buffer.
        return [this] {
            sent.push_back({batch.picture(), batch.blend(),
                            std::vector<Vertex>(batch.vertices(), batch.vertices() + batch.vertexCount())});
        };
    }
    // `count` quads of `picture` and `blend`, each vertex marked with its quad's number in x.
    void add(int picture, BlendMode blend, std::size_t count) {
        // The callback may run inside this call, before the new quads exist. The pointer is filled
        // at once and not kept past the next request for room.
        Vertex* room = batch.room(picture, blend, count, send());
        // Integer division gives the four corners of a quad one number: with next at 2 and a count
        // of 3, vertices 0 to 3 get 2, 4 to 7 get 3 and 8 to 11 get 4.
        for (std::size_t i = 0; i < count * 4; ++i) room[i] = {static_cast<float>(next + i / 4), 0, {}, 0, 0};
        next += static_cast<int>(count);
    }
    void flush() { batch.flush(send()); }

    QuadBatch<int> batch;  // pictures by number; 0 is none
    std::vector<Sent> sent;
    int next = 0;
};

TEST_F(QuadBatchTest, QuadsOfOnePictureAndBlendGoOutTogether) {
    add(1, BlendMode::Normal, 2);
    add(1, BlendMode::Normal, 3);
    EXPECT_TRUE(sent.empty());
    flush();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].picture, 1);
    ASSERT_EQ(sent[0].vertices.size(), 20u);
    for (std::size_t i = 0; i < 20; ++i) EXPECT_EQ(sent[0].vertices[i].x, static_cast<float>(i / 4)) << i;
}

TEST_F(QuadBatchTest, AnotherPictureOrBlendSendsTheBatchFirst) {
    // The quads are numbered 0, 1, 2 and 3, then 4. Three changes of picture or blend send three
    // batches and the flush sends the fourth, so the third holds quads 2 and 3.
    add(1, BlendMode::Normal, 1);
    add(2, BlendMode::Normal, 1);
    add(2, BlendMode::Additive, 2);
    add(1, BlendMode::Additive, 1);
    flush();
    ASSERT_EQ(sent.size(), 4u);
    const int pictures[] = {1, 2, 2, 1};
    const BlendMode blends[] = {BlendMode::Normal, BlendMode::Normal, BlendMode::Additive, BlendMode::Additive};
    const std::size_t vertices[] = {4, 4, 8, 4};
    for (std::size_t b = 0; b < 4; ++b) {
        EXPECT_EQ(sent[b].picture, pictures[b]) << b;
        EXPECT_EQ(sent[b].blend, blends[b]) << b;
        EXPECT_EQ(sent[b].vertices.size(), vertices[b]) << b;
    }
    EXPECT_EQ(sent[2].vertices[4].x, 3.0f);  // each batch starts at the front of the buffer
}

TEST_F(QuadBatchTest, NothingGatheredSendsNothing) {
    flush();
    // Asking for no quads still names a picture, yet the next flush must not send an empty batch
    // for it.
    batch.room(1, BlendMode::Normal, 0, send());
    flush();
    EXPECT_TRUE(sent.empty());
}

TEST_F(QuadBatchTest, GrowingKeepsTheQuadsAlreadyWritten) {
    // The counts cycle through 1 to 5, so 60 rounds of 15 give 900 quads, or 3600 vertices, in a
    // single batch.
    for (int i = 0; i < 300; ++i) add(7, BlendMode::Premultiplied, 1 + i % 5);
    flush();
    ASSERT_EQ(sent.size(), 1u);
    ASSERT_EQ(sent[0].vertices.size(), static_cast<std::size_t>(next) * 4);
    for (std::size_t i = 0; i < sent[0].vertices.size(); ++i) {
        ASSERT_EQ(sent[0].vertices[i].x, static_cast<float>(i / 4)) << i;
    }
}

TEST_F(QuadBatchTest, ANewFrameForgetsTheBatchAndTheCounts) {
    add(1, BlendMode::Normal, 2);
    // The argument marks a draw as unblended. It counts in both totals, the plain call below in
    // one.
    batch.countDraw(true);
    batch.countDraw();
    EXPECT_EQ(batch.drawCalls(), 2);
    EXPECT_EQ(batch.unblendedDraws(), 1);
    // The two gathered quads are dropped here, not sent, so the flush below has nothing to send.
    batch.begin();
    EXPECT_EQ(batch.drawCalls(), 0);
    EXPECT_EQ(batch.unblendedDraws(), 0);
    flush();
    EXPECT_TRUE(sent.empty());
}

TEST(QuadIndices, TwoTrianglesAQuadFromItsFirstCorner) {
    std::vector<std::uint16_t> indices;
    // The second argument is the total number of quads to cover, not how many to add: going from 1
    // to 2 appends just 4, 5, 6, 4, 6, 7.
    engine::coverQuads(indices, 1);
    engine::coverQuads(indices, 2);
    engine::coverQuads(indices, 1);  // already covered: left as it is
    EXPECT_EQ(indices, (std::vector<std::uint16_t>{0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7}));
}

}  // namespace
}  // namespace engine
