// Files that come in groups, in order: what has arrived, what is on its way, who is told.
#include <gtest/gtest.h>

#include "assets/arrivals.h"
#include "assets/assets.h"
#include "audio/audio.h"
#include "engine_fixture.h"

namespace {

engine::FileArrivals threeGroups() {
    engine::FileArrivals a;
    a.expect("title", {"title.png", "tick.wav"});
    a.expect("music", {"song.mp3"});
    a.expect("stage", {"stage.png"});
    return a;
}

}  // namespace

TEST(FileArrivalsTest, NothingExpectedMeansEverythingIsThere) {
    const engine::FileArrivals a;
    EXPECT_TRUE(a.hasArrived("Level_Screen_1"));
    EXPECT_FALSE(a.onItsWay("L1_bg.png"));
}

TEST(FileArrivalsTest, AGroupBringsEveryGroupBeforeIt) {
    engine::FileArrivals a = threeGroups();
    std::vector<std::string> told;
    a.onArrival([&](const std::string& group) { told.push_back(group); });
    EXPECT_FALSE(a.hasArrived("title"));
    EXPECT_TRUE(a.hasArrived("never expected"));
    EXPECT_TRUE(a.onItsWay("song.mp3"));

    a.arrived("music");
    EXPECT_TRUE(a.hasArrived("title"));
    EXPECT_TRUE(a.hasArrived("music"));
    EXPECT_FALSE(a.hasArrived("stage"));
    EXPECT_FALSE(a.onItsWay("song.mp3"));
    EXPECT_TRUE(a.onItsWay("stage.png"));

    // Again, or an earlier one, or one never expected: nothing new, nobody told.
    a.arrived("music");
    a.arrived("title");
    a.arrived("elsewhere");
    a.arrived("stage");
    EXPECT_TRUE(a.hasArrived("stage"));
    EXPECT_FALSE(a.onItsWay("stage.png"));
    EXPECT_EQ(told, (std::vector<std::string>{"music", "stage"}));
}

TEST(FileArrivalsTest, AWaitIsToldOnlyForWhatIsStillToCome) {
    engine::FileArrivals a = threeGroups();
    std::vector<std::string> told;
    a.onWaiting([&](const std::string& group) { told.push_back(group); });
    a.arrived("title");
    a.waitingFor("title");
    a.waitingFor("stage");
    a.waitingFor("never expected");
    EXPECT_EQ(told, (std::vector<std::string>{"stage"}));
}

class ArrivingSoundTest : public FixtureTest {
protected:
    engine::RecordingAudio audio;
};

// A sound still on its way is played once it is there: no error, and the call is traced.
TEST_F(ArrivingSoundTest, ASoundOnItsWayIsNotMissing) {
    assets.arrivals().expect("music", {"later.mp3"});
    audio.playMusic("later.mp3", true);
    EXPECT_TRUE(audio.musicPlaying());
    EXPECT_TRUE(capture.errors().empty());
    ASSERT_EQ(capture.ofType("music").size(), 1u);

    // Arrived yet not there (a broken download): the missing sound's one error line, as ever.
    assets.arrivals().arrived("music");
    audio.playMusic("later.mp3", true);
    EXPECT_FALSE(audio.musicPlaying());
    EXPECT_EQ(capture.errors().size(), 1u);
}
