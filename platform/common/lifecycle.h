#pragma once

namespace platform {

// Traces "background" / "foreground" and calls the app's hook (an error line if there is no app).
void sendToBackground();
void bringToForeground();

}  // namespace platform
