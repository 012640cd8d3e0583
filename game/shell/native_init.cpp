#include "shell/native_init.h"

#include <memory>

#include "shell/game_app.h"
#include "base/log.h"
#include "runtime/runtime.h"

extern "C" void tiny_oven_native_init(void* jniEnv) {
    engine::logSystem(engine::LogPriority::Debug, "main", "tiny_oven_native_init");
    // One GameApp, kept by the engine for as long as it runs; the game never deletes it.
    if (engine::runtime().application() == nullptr) {
        engine::runtime().adoptApplication(std::make_unique<GameApp>());
    }
}
