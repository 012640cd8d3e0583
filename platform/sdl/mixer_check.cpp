/*
 * Opens SDL_mixer on the dummy driver, then loads one file at a time and frees it at once, keeping
 * only the error text. The mixer must be open first, because Mix_LoadWAV converts to the device's
 * format.
 */
#include "sdl/mixer_check.h"
#include "sdl/quiet_stderr.h"

#include <SDL.h>
#include <SDL_mixer.h>

namespace platform {

std::unique_ptr<MixerCheck> MixerCheck::open(std::string& error) {
    // Whatever the environment asks for, a headless run never touches a real device.
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = std::string("cannot start SDL's dummy audio: ") + SDL_GetError();
        return nullptr;
    }
    Mix_Init(MIX_INIT_MP3);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        error = std::string("cannot open SDL's dummy audio device: ") + Mix_GetError();
        // No object exists yet whose destructor would undo these steps, so they are undone here.
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    return std::unique_ptr<MixerCheck>(new MixerCheck);
}

MixerCheck::~MixerCheck() {
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::string MixerCheck::problem(const std::string& path, bool music) const {
    // Lives until the function returns, so it covers whichever loader runs.
    const QuietStderr quiet;
    if (music) {
        Mix_Music* m = Mix_LoadMUS(path.c_str());
        if (m == nullptr) return Mix_GetError();
        Mix_FreeMusic(m);
    } else {
        Mix_Chunk* c = Mix_LoadWAV(path.c_str());
        if (c == nullptr) return Mix_GetError();
        Mix_FreeChunk(c);
    }
    return {};
}

}  // namespace platform
