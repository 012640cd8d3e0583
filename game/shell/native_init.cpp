#include "shell/native_init.h"

#include "shell/game_app.h"
#include "base/log.h"

extern "C" void tiny_oven_native_init(void* jniEnv) {
    engine::logSystem(engine::LogPriority::Debug, "main", "tiny_oven_native_init");
    // The process keeps its one GameApp for good (the engine holds it, nobody deletes it).
    if (engine::Application::instance() == nullptr) {
        new GameApp;
    }
}
