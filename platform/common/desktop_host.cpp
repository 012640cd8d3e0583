/*
 * Registers a do-nothing openURL handler, keyed by class, name and signature.
 */
#include "common/desktop_host.h"

#include "shell/config.h"

namespace platform {

void addDesktopHandlers(engine::TableHost& host) {
    host.add(kHostClass, "openURL", "(Ljava/lang/String;)V", [](const std::string&) {});
}

}  // namespace platform
