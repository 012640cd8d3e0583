#pragma once

#include <nlohmann/json.hpp>

// What the fuzz targets share: a quiet event sink, so the error lines a broken input is meant to
// give do not flood the run.
#include "base/log.h"

struct DroppedEvents : engine::EventSink {
    void event(nlohmann::json) override {}
};
