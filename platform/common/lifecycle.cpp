/*
 * Passes background and foreground changes to the application, emitting the trace event first,
 * even when no application is there to hear it. BackgroundSwitch drops repeats; the two free
 * functions do not, so calling them directly notifies every time and leaves the switch's state
 * behind.
 */
#include "common/lifecycle.h"

#include <nlohmann/json.hpp>

#include "runtime/application.h"
#include "base/log.h"
#include "runtime/runtime.h"

namespace platform {

namespace {

engine::Application* announce(const char* type) {
    engine::emitEvent({{"type", type}});
    engine::Application* app = engine::isSetUp() ? engine::runtime().application() : nullptr;
    if (app == nullptr) engine::logError("%s: there is no application to tell", type);
    return app;
}

}  // namespace

void sendToBackground() {
    if (engine::Application* app = announce("background")) app->enterBackground();
}

void bringToForeground() {
    if (engine::Application* app = announce("foreground")) app->enterForeground();
}

}  // namespace platform

namespace platform {

bool BackgroundSwitch::set(bool background) {
    if (background == background_) return false;
    // Stored before the hook runs, so a nested call with the same value is ignored.
    background_ = background;
    if (background) {
        sendToBackground();
    } else {
        bringToForeground();
    }
    return true;
}

}  // namespace platform
