/*
 * Exercises a table of host methods keyed by class, method name and signature. A lookup fills a
 * HostMethod and takes a reference, a call runs the registered handler and leaves a host event,
 * and a release gives the reference back. Failures are expected as log or error events, never as
 * exceptions. The last test checks that the backend can be reached only while a runtime that was
 * given one exists.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "host/host.h"
#include "engine_fixture.h"
#include "runtime/runtime.h"

namespace {

constexpr const char* kClass = "org/tinyoven/app/HostActivity";
// The JNI descriptor of a method that takes one String and returns nothing.
constexpr const char* kStringVoid = "(Ljava/lang/String;)V";

class HostTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The handler only stores its argument, so received shows whether and with what text a
        // call got through.
        host.add(kClass, "openURL", kStringVoid, [this](const std::string& text) { received.push_back(text); });
    }

    // Must be declared before the runtime, which holds its address and has to be destroyed first.
    EventCapture capture;
    engine::RuntimeScope engine{{.events = &capture}};
    engine::TableHost host;
    std::vector<std::string> received;
};

}  // namespace

TEST_F(HostTest, FoundMethodIsCalledTracedAndReleased) {
    engine::HostMethod m;
    ASSERT_TRUE(host.findStaticMethod(m, kClass, "openURL", kStringVoid));
    EXPECT_EQ(host.heldReferences(), 1);
    EXPECT_EQ(m.methodName, "openURL");
    host.callStaticVoidWithString(m, "https://example.invalid/more");
    EXPECT_EQ(received, std::vector<std::string>{"https://example.invalid/more"});
    EXPECT_EQ(capture.ofType("host"),
              (std::vector<nlohmann::json>{
                  {{"type", "host"}, {"method", "openURL"}, {"message", "https://example.invalid/more"}}}));
    host.release(m);
    EXPECT_EQ(host.heldReferences(), 0);
    host.release(m);  // a second release gives nothing back twice
    EXPECT_EQ(host.heldReferences(), 0);
}

TEST_F(HostTest, LookupsThatMissFailWithALineAndHoldNothing) {
    struct Case {
        const char* className;
        const char* method;
        const char* signature;
    };
    // Each case gets one part of the key wrong, in turn name, signature and class, while the other
    // two match the registered entry.
    const Case cases[] = {
        {kClass, "closeURL", kStringVoid},
        {kClass, "openURL", "()V"},
        {"org/other/Activity", "openURL", kStringVoid},
    };
    for (const Case& c : cases) {
        // Drops the previous case's line, since exactly one is counted below.
        capture.events.clear();
        engine::HostMethod m;
        EXPECT_FALSE(host.findStaticMethod(m, c.className, c.method, c.signature)) << c.method << c.signature;
        EXPECT_EQ(host.heldReferences(), 0);
        const auto logs = capture.ofType("log");
        ASSERT_EQ(logs.size(), 1u);
        EXPECT_EQ(logs[0]["text"], std::string("Failed to find static method id of ") + c.className + "." + c.method +
                                       c.signature);
    }
    EXPECT_TRUE(received.empty());
}

TEST_F(HostTest, CallingWithoutALookupDoesNothing) {
    // No lookup has filled this in, so the call has to be recognised as empty and leave no event.
    engine::HostMethod never;
    host.callStaticVoidWithString(never, "x");
    EXPECT_TRUE(received.empty());
    EXPECT_TRUE(capture.ofType("host").empty());
}

TEST_F(HostTest, AThrowingHandlerIsReportedNotPropagated) {
    host.add(kClass, "fail", kStringVoid, [](const std::string&) { throw std::runtime_error("no browser"); });
    engine::HostMethod m;
    ASSERT_TRUE(host.findStaticMethod(m, kClass, "fail", kStringVoid));
    // Keeps the expected error line out of the test output; its text is checked through the sink.
    testing::internal::CaptureStderr();
    EXPECT_NO_THROW(host.callStaticVoidWithString(m, "x"));
    testing::internal::GetCapturedStderr();
    host.release(m);
    ASSERT_EQ(capture.errors().size(), 1u);
    EXPECT_NE(capture.errors()[0].find("no browser"), std::string::npos);
}

TEST(HostInstalled, TheBackendIsTheRuntimesOrNone) {
    EXPECT_EQ(engine::hostCalls(), nullptr);  // no runtime
    engine::TableHost host;
    {
        engine::RuntimeScope engine({.hostCalls = &host});
        EXPECT_EQ(engine::hostCalls(), &host);
    }
    EXPECT_EQ(engine::hostCalls(), nullptr);
    // A runtime alone is not enough: without a host in its options the answer is still null.
    engine::RuntimeScope withoutHost({});
    EXPECT_EQ(engine::hostCalls(), nullptr);
}
