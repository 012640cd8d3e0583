/*
 * Checks trace output character by character: traceLine turns a time and a JSON event into one
 * line, and TraceWriter stamps each event from the clock it is given and writes the line to a
 * stream. The last test hands the writer a stream that cannot be written.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

#include "common/trace_writer.h"

TEST(TraceLine, TimeFirstWithThreeDecimalsThenTypeThenFields) {
    // nlohmann's default object sorts its keys, so gain comes out before loop whatever the order
    // here, with t and type put ahead of both. 1.23456 rounds to 1.235.
    const nlohmann::json ev = {{"type", "effect"}, {"file", "Tap_Sound.mp3"}, {"loop", false}, {"gain", 1.0}};
    EXPECT_EQ(platform::traceLine(1.23456, ev),
              R"({"t":1.235,"type":"effect","file":"Tap_Sound.mp3","gain":1.0,"loop":false})");
    EXPECT_EQ(platform::traceLine(0, {{"type", "background"}}), R"({"t":0.000,"type":"background"})");
}

TEST(TraceLine, EveryLineIsValidJsonEvenForAwkwardText) {
    // The byte 0xff is not valid UTF-8: nlohmann's dump throws on it by default and its parser
    // rejects it.
    const nlohmann::json ev = {{"type", "log"}, {"text", "quote \" newline \n bad \xff byte"}};
    const std::string line = platform::traceLine(2, ev);
    EXPECT_EQ(line.find('\n'), std::string::npos);
    const nlohmann::json back = nlohmann::json::parse(line);
    EXPECT_EQ(back["type"], "log");
    EXPECT_DOUBLE_EQ(back["t"].get<double>(), 2.0);
}

TEST(TraceLine, AnEventsOwnTimeDoesNotReplaceTheClock) {
    EXPECT_EQ(platform::traceLine(0.5, {{"t", 99}, {"type", "x"}}), R"({"t":0.500,"type":"x"})");
}

TEST(TraceWriter, WritesOneLinePerEventAtTheClocksTime) {
    std::ostringstream out;
    double now = 0;
    // The clock reads now by reference, so the second event gets 1/60, written as 0.017.
    platform::TraceWriter writer(out, [&] { return now; });
    writer.event({{"type", "running"}, {"name", "MainScreen"}});
    now = 1.0 / 60;
    writer.event({{"type", "tree"}, {"scene", "MainScreen"}, {"nodes", {{"name", "root"}}}});
    EXPECT_EQ(out.str(),
              "{\"t\":0.000,\"type\":\"running\",\"name\":\"MainScreen\"}\n"
              "{\"t\":0.017,\"type\":\"tree\",\"nodes\":{\"name\":\"root\"},\"scene\":\"MainScreen\"}\n");
}

// A full disk: the first failed write is said once, naming the file, and nothing more is tried.
TEST(TraceWriter, AFailedWriteIsSaidOnceAndRemembered) {
    std::ofstream full("/dev/full");
    platform::TraceWriter writer(full, [] { return 0.0; }, "/dev/full");
    testing::internal::CaptureStderr();
    // A file stream buffers, so the error has to surface within these calls to be captured below.
    for (int i = 0; i < 3; ++i) writer.event({{"type", "log"}, {"text", "a line"}});
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "tiny-oven: cannot write /dev/full: No space left on device\n");
    EXPECT_TRUE(writer.failed());
}
