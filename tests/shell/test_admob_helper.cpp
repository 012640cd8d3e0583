// AdmobHelper through the desktop host table: what reaches the host, and the silent failures.
#include "shell/admob_helper.h"
#include "shell/config.h"
#include "support/game_test.h"

namespace {

// JNI-style signature: one java.lang.String argument and a void result. Both tests register the
// method under it, so in the second test only the class name differs from what the helper looks
// up.
constexpr const char* kOpenUrl = "(Ljava/lang/String;)V";

class AdmobHelperTest : public ::testing::Test {
protected:
    // gtest calls this before it destroys the fixture, so the engine goes down while host still
    // exists. The host's callbacks write to received through this.
    void TearDown() override { engine::shutdown(); }
    engine::TableHost host;
    std::vector<std::string> received;
};

TEST_F(AdmobHelperTest, OneInstanceForTheProcess) {
    EXPECT_EQ(AdmobHelper::getInstance(), AdmobHelper::getInstance());
}

TEST_F(AdmobHelperTest, SendsTheMessageToOpenUrlOfTheHostClassAndReleasesWhatItTook) {
    host.add(kHostClass, "openURL", kOpenUrl, [this](const std::string& m) { received.push_back(m); });
    engine::setup({.hostCalls = &host});
    AdmobHelper::getInstance()->openURL("LoadingChartboost");
    AdmobHelper::getInstance()->openURL(kAdUnitId);
    EXPECT_EQ(received, (std::vector<std::string>{"LoadingChartboost", kAdUnitId}));
    EXPECT_EQ(host.heldReferences(), 0);
}

TEST_F(AdmobHelperTest, ReturnsSilentlyWithoutAHostOrWithoutTheMethod) {
    engine::setup({});
    AdmobHelper::getInstance()->openURL("LoadingChartboost");

    // A host that has openURL, but on another class: the lookup fails, nothing is called.
    host.add("org/other/Activity", "openURL", kOpenUrl, [this](const std::string& m) { received.push_back(m); });
    engine::setup({.hostCalls = &host});
    AdmobHelper::getInstance()->openURL("LoadingChartboost");
    EXPECT_TRUE(received.empty());
    EXPECT_EQ(host.heldReferences(), 0);
}

TEST(AdUnitId, DefaultHasTheServiceUsualForm) {
    const std::string id = kAdUnitId;
    // An ASSERT, because id[27] below needs the length. The prefix has 11 characters and 16 more
    // follow, which puts the slash at index 27 and leaves 10 after it: 38 in all.
    ASSERT_EQ(id.size(), 38u);
    EXPECT_EQ(id.rfind("ca-app-pub-", 0), 0u);
    EXPECT_EQ(id[27], '/');
}

}  // namespace
