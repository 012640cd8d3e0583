/*
 * Gives global access to the application constructed last, until that one is destroyed.
 */
#include "runtime/application.h"

namespace engine {

namespace {
Application* current = nullptr;
}

Application::Application() { current = this; }

Application::~Application() {
    // An older application destroyed late must not unregister a newer one.
    if (current == this) {
        current = nullptr;
    }
}

Application* Application::instance() { return current; }

}  // namespace engine
