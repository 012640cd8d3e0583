#pragma once

// The game's only channel to the host activity: one text message to its static "openURL".
class AdmobHelper {
public:
    // The single instance, created on first use and never destroyed.
    static AdmobHelper* getInstance();
    // Sends `message` to the host; returns silently when there is no host or no such method.
    void openURL(const char* message);
};
