#pragma once

namespace engine {

// Bits the app asks for on its drawing surface.
struct SurfaceAttributes {
    int red = 8, green = 8, blue = 8, alpha = 8, depth = 24, stencil = 8;
};

// The game's application object; the platform calls these hooks as the phone's glue would. The
// runtime keeps it (Runtime::adoptApplication) until it shuts down.
class Application {
public:
    Application() = default;
    virtual ~Application() = default;
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    virtual SurfaceAttributes surfaceAttributes() const { return {}; }
    // The engine is ready: set up the view and run the first scene.
    virtual bool launch() = 0;
    virtual void enterBackground() = 0;
    virtual void enterForeground() = 0;
};

}  // namespace engine
