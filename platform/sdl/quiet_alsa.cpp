/*
 * Installs an empty handler as ALSA's library-wide error printer, so its messages are dropped
 * before reaching stderr.
 */
#include "sdl/quiet_alsa.h"

#ifdef TINY_OVEN_HAVE_ALSA
#include <alsa/asoundlib.h>
#endif

namespace platform {

#ifdef TINY_OVEN_HAVE_ALSA

namespace {

void ignoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

void quietAlsa() { snd_lib_error_set_handler(ignoreAlsaError); }

#else

void quietAlsa() {}

#endif

}  // namespace platform
