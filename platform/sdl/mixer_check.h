#pragma once

#include <memory>
#include <string>

namespace platform {

// Tells whether SDL_mixer decodes a sound, loading it the way the window's audio does, on SDL's
// dummy audio driver (no sound card, nothing heard). For headless runs, whose audio only records.
class MixerCheck {
public:
    // Nothing (and `error` filled) when even the dummy device does not open.
    static std::unique_ptr<MixerCheck> open(std::string& error);
    ~MixerCheck();
    MixerCheck(const MixerCheck&) = delete;
    MixerCheck& operator=(const MixerCheck&) = delete;

    // Why the file does not decode, or empty when it does.
    std::string problem(const std::string& path, bool music) const;

private:
    MixerCheck() = default;
};

}  // namespace platform
