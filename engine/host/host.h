#pragma once

#include <functional>
#include <map>
#include <string>

namespace engine {

// A static method of the host found by class, name and signature (what the JNI utility does on
// the phone). The handles are the backend's own (JNIEnv*, jclass, jmethodID for JNI).
struct HostMethod {
    void* env = nullptr;
    void* classRef = nullptr;
    void* methodId = nullptr;
    std::string className;
    std::string methodName;
    std::string signature;
};

class HostCalls {
public:
    virtual ~HostCalls() = default;
    // Looks the method up; false (with a log line) when the class or method is missing.
    virtual bool findStaticMethod(HostMethod& out, const std::string& className, const std::string& name,
                                  const std::string& signature) = 0;
    // Calls a static void method with one string argument; makes and releases the string itself.
    virtual void callStaticVoidWithString(const HostMethod& method, const std::string& text) = 0;
    // Releases what findStaticMethod holds (the local class reference).
    virtual void release(HostMethod& method) = 0;
};

// Desktop host: a table of handlers keyed by "class.method(signature)". Traces every call.
class TableHost : public HostCalls {
public:
    using Handler = std::function<void(const std::string&)>;
    void add(const std::string& className, const std::string& name, const std::string& signature, Handler handler);

    bool findStaticMethod(HostMethod& out, const std::string& className, const std::string& name,
                          const std::string& signature) override;
    void callStaticVoidWithString(const HostMethod& method, const std::string& text) override;
    void release(HostMethod& method) override;

    // Held references not yet released (tests check that calls release what they take).
    int heldReferences() const { return held_; }

private:
    static std::string key(const std::string& c, const std::string& n, const std::string& s);
    std::map<std::string, Handler> handlers_;
    int held_ = 0;
};

// The running engine's host backend (Runtime::hostCalls); nullptr: no host, every lookup fails.
HostCalls* hostCalls();

}  // namespace engine
