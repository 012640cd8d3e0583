#pragma once

// What the fuzz targets share: a quiet event sink, so the error lines a broken input is meant to
// give do not flood the run.
#include "base/log.h"

struct DroppedEvents : engine::EventSink {
    DroppedEvents() { engine::setEventSink(this); }
    ~DroppedEvents() override { engine::setEventSink(nullptr); }
    DroppedEvents(const DroppedEvents&) = delete;
    DroppedEvents& operator=(const DroppedEvents&) = delete;
    void event(nlohmann::json) override {}
};
