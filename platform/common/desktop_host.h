#pragma once

#include "host/host.h"

namespace platform {

// The desktop and headless host: "openURL" of the host class is answered (and traced by the
// table) but does nothing: no network, no ads.
void addDesktopHandlers(engine::TableHost& host);

}  // namespace platform
