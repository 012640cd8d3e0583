#pragma once

// What the engine's tests share: an event recorder and the small fixture files.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "assets/assets.h"
#include "base/log.h"

// Installs itself as the event sink for one test and keeps what arrives.
struct EventCapture : engine::EventSink {
    std::vector<nlohmann::json> events;

    EventCapture() { engine::setEventSink(this); }
    ~EventCapture() override { engine::setEventSink(nullptr); }
    EventCapture(const EventCapture&) = delete;
    EventCapture& operator=(const EventCapture&) = delete;

    void event(nlohmann::json ev) override { events.push_back(std::move(ev)); }

    std::vector<nlohmann::json> ofType(const std::string& type) const {
        std::vector<nlohmann::json> out;
        for (const auto& e : events) {
            if (e.value("type", "") == type) out.push_back(e);
        }
        return out;
    }
    std::vector<std::string> errors() const {
        std::vector<std::string> out;
        for (const auto& e : ofType("error")) out.push_back(e.value("text", ""));
        return out;
    }
};

// The small pictures and descriptions made for the engine's tests.
inline std::string fixturesDir() { return std::string(TINY_OVEN_SOURCE_DIR) + "/tests/engine/fixtures"; }

// A test whose resource root is the fixtures folder; error lines on stderr are kept out of the output.
class FixtureTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::setAssets(&assets);
        testing::internal::CaptureStderr();
    }
    void TearDown() override {
        stderrText = testing::internal::GetCapturedStderr();
        engine::setAssets(nullptr);
    }

    EventCapture capture;
    engine::Assets assets{fixturesDir()};
    std::string stderrText;
};
