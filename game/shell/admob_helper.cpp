/*
 * Sends one text message to the host activity, looking the static method up again on each call.
 */
#include "shell/admob_helper.h"

#include "shell/config.h"
#include "host/host.h"

AdmobHelper* AdmobHelper::getInstance() {
    static AdmobHelper* instance = new AdmobHelper;
    return instance;
}

void AdmobHelper::openURL(const char* message) {
    engine::HostCalls* host = engine::hostCalls();
    if (host == nullptr) {
        return;
    }
    engine::HostMethod method;
    if (!host->findStaticMethod(method, kHostClass, "openURL", "(Ljava/lang/String;)V")) {
        return;
    }
    host->callStaticVoidWithString(method, message);
    // Reached only after a successful lookup, so there is a method to release.
    host->release(method);
}
