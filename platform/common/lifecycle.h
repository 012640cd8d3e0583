#pragma once

namespace platform {

// Traces "background" / "foreground" and calls the app's hook (an error line if there is no app).
void sendToBackground();
void bringToForeground();

// Whether the app is away; a repeated switch is ignored.
class BackgroundSwitch {
public:
    bool inBackground() const { return background_; }
    // Tells the app of a change; returns whether it was one.
    bool set(bool background);

private:
    bool background_ = false;
};

}  // namespace platform
