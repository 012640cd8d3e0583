#pragma once

namespace platform {

// ALSA prints its own lines (eight of them when there is no sound card) before SDL reports the
// failure; the game says it once in its own words. Nothing where ALSA is not linked.
void quietAlsa();

}  // namespace platform
