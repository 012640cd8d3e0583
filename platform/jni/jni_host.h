#pragma once

#include <jni.h>

#include "host/host.h"

// The host calls over real JNI, for a process that runs inside a JVM (the phone, or a desktop
// JVM that loaded the game). Uses the JNI environment of the calling thread, attaching it if the
// VM does not know it yet. Every exception the Java side raises is cleared and logged here, so
// the game never returns into the VM with one pending.
class JniHost : public engine::HostCalls {
public:
    explicit JniHost(JavaVM* vm) : vm_(vm) {}

    // HostMethod gets the JNIEnv*, a local jclass reference and the jmethodID.
    bool findStaticMethod(engine::HostMethod& out, const std::string& className, const std::string& name,
                          const std::string& signature) override;
    void callStaticVoidWithString(const engine::HostMethod& method, const std::string& text) override;
    // Deletes the local class reference.
    void release(engine::HostMethod& method) override;

private:
    JNIEnv* currentEnv() const;

    JavaVM* vm_;
};
