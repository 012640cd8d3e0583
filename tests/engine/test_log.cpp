/*
 * Checks where each kind of log line goes and in what form. A runtime scope installs the sink, a
 * log call formats its arguments printf-style, and the captured events or stderr are then
 * compared. Debug and system lines need a sink to be seen, while errors also go to stderr and so
 * are heard without one.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "base/log.h"
#include "engine_fixture.h"
#include "runtime/runtime.h"

using engine::LogPriority;

TEST(Log, DebugLineIsFormattedIntoALogEvent) {
    EventCapture capture;
    engine::RuntimeScope engine({.events = &capture});
    engine::logDebug("step %d of %s", 3, "dough");
    ASSERT_EQ(capture.events.size(), 1u);
    EXPECT_EQ(capture.events[0], (nlohmann::json{{"type", "log"}, {"text", "step 3 of dough"}}));
}

TEST(Log, SystemLineCarriesItsTag) {
    EventCapture capture;
    engine::RuntimeScope engine({.events = &capture});
    engine::logSystem(LogPriority::Info, "TinyOven", "volume %.1f", 5.0);
    ASSERT_EQ(capture.events.size(), 1u);
    EXPECT_EQ(capture.events[0]["type"], "syslog");
    EXPECT_EQ(capture.events[0]["tag"], "TinyOven");
    EXPECT_EQ(capture.events[0]["text"], "volume 5.0");
}

TEST(Log, ErrorGoesToStderrAndToTheSink) {
    EventCapture capture;
    engine::RuntimeScope engine({.events = &capture});
    testing::internal::CaptureStderr();
    engine::logError("picture \"%s\" not found", "x.png");
    const std::string err = testing::internal::GetCapturedStderr();
    // Only stderr gets the program prefix and the line break; the sink receives the bare message.
    EXPECT_EQ(err, "tiny-oven: error: picture \"x.png\" not found\n");
    EXPECT_EQ(capture.errors(), std::vector<std::string>{"picture \"x.png\" not found"});
}

TEST(Log, WithoutASinkDebugIsDroppedAndErrorsStillReachStderr) {
    // The runtime exists but its options name no sink, so the three calls before the error must
    // leave no trace.
    engine::RuntimeScope engine({});
    testing::internal::CaptureStderr();
    engine::logDebug("quiet %d", 1);
    engine::logSystem(LogPriority::Debug, "tag", "quiet too");
    engine::emitEvent({{"type", "anything"}});
    engine::logError("still %s", "heard");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "tiny-oven: error: still heard\n");
}

TEST(Log, LongLinesAreNotCut) {
    EventCapture capture;
    engine::RuntimeScope engine({.events = &capture});
    // Long enough to expose a fixed formatting buffer: the exclamation mark at the very end would
    // be lost first.
    const std::string longText(5000, 'a');
    engine::logDebug("%s!", longText.c_str());
    EXPECT_EQ(capture.events.at(0)["text"], longText + "!");
}

// Throws on every event, as a sink that cannot write might.
struct ThrowingSink : engine::EventSink {
    void event(nlohmann::json) override { throw std::runtime_error("disk full"); }
};

TEST(Log, AFailingSinkDoesNotEscapeToTheCaller) {
    ThrowingSink sink;
    engine::RuntimeScope engine({.events = &sink});
    // Keeps anything reported about the failure out of the test output.
    testing::internal::CaptureStderr();
    EXPECT_NO_THROW(engine::logDebug("hello"));
    testing::internal::GetCapturedStderr();
}
