#pragma once

#include <nlohmann/json.hpp>

// What the engine's tests share: an event recorder and the small fixture files.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "assets/assets.h"
#include "base/log.h"
#include "runtime/runtime.h"

// An event sink that keeps what arrives (a runtime set up with it as its events).
struct EventCapture : engine::EventSink {
    std::vector<nlohmann::json> events;

    EventCapture() = default;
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
        useAssets(assets);
        testing::internal::CaptureStderr();
    }
    // A fresh runtime over other assets, with the same events.
    void useAssets(engine::Assets& other) { engine::setup({.assets = &other, .events = &capture}); }
    void TearDown() override {
        stderrText = testing::internal::GetCapturedStderr();
        engine::shutdown();
    }

    EventCapture capture;
    engine::Assets assets{fixturesDir()};
    std::string stderrText;
};
