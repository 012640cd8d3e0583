/*
 * Serves host calls from a table of handlers: a lookup fills a HostMethod with pointers to this
 * object and the handler found, the call goes back through them, and release ends the lookup. A
 * HostMethod works only with the table that filled it, and only until it is released.
 */
#include "base/log.h"

#include <nlohmann/json.hpp>
#include "host/host.h"
#include "runtime/runtime.h"

namespace engine {

namespace {


}  // namespace

// No separator before the signature: "a/B", "run" and "(I)V" give "a/B.run(I)V".
std::string TableHost::key(const std::string& c, const std::string& n, const std::string& s) {
    return c + "." + n + s;
}

void TableHost::add(const std::string& className, const std::string& name, const std::string& signature,
                    Handler handler) {
    // A key added again has its handler replaced in place, so a HostMethod already looked up calls
    // the new one.
    handlers_[key(className, name, signature)] = std::move(handler);
}

bool TableHost::findStaticMethod(HostMethod& out, const std::string& className, const std::string& name,
                                 const std::string& signature) {
    const auto it = handlers_.find(key(className, name, signature));
    if (it == handlers_.end()) {
        logDebug("Failed to find static method id of %s.%s%s", className.c_str(), name.c_str(), signature.c_str());
        return false;
    }
    // Like a JNI lookup: the class reference is held until release() gives it back.
    out.env = this;
    out.classRef = this;
    // Map nodes do not move, so this pointer stays good while other handlers are added.
    out.methodId = &it->second;
    out.className = className;
    out.methodName = name;
    out.signature = signature;
    ++held_;
    return true;
}

void TableHost::callStaticVoidWithString(const HostMethod& method, const std::string& text) {
    if (method.env != this || method.methodId == nullptr) {
        logDebug("host call %s.%s%s ignored: the method was not looked up here", method.className.c_str(),
                 method.methodName.c_str(), method.signature.c_str());
        return;
    }
    // Emitted before the handler is checked, so a method registered with an empty handler is still
    // traced.
    emitEvent({{"type", "host"}, {"method", method.methodName}, {"message", text}});
    const Handler& handler = *static_cast<const Handler*>(method.methodId);
    if (!handler) return;
    try {
        handler(text);
    } catch (const std::exception& e) {
        logError("host method %s.%s failed: %s", method.className.c_str(), method.methodName.c_str(), e.what());
    }
}

void TableHost::release(HostMethod& method) {
    // Releasing the same HostMethod twice lowers held_ once: the second time classRef is null.
    if (method.env != this || method.classRef == nullptr) return;
    method.classRef = nullptr;
    method.methodId = nullptr;
    --held_;
}

HostCalls* hostCalls() { return isSetUp() ? runtime().hostCalls() : nullptr; }

}  // namespace engine
