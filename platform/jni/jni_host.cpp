/*
 * Looks up a static Java method by class, name and signature, calls it with one string, and gives
 * the lookup back. findStaticMethod fills a HostMethod, callStaticVoidWithString reads it, and
 * release empties it. The stored JNIEnv and local class reference belong to the thread that did
 * the lookup, so calls and release must happen on that same thread.
 */
#include "jni/jni_host.h"

#include "base/log.h"

namespace {

// Clears a pending Java exception; true if there was one.
bool clearedException(JNIEnv* env) {
    // Most JNI functions must not be called while an exception is pending, so this runs straight
    // after each call that can throw.
    if (!env->ExceptionCheck()) {
        return false;
    }
    env->ExceptionClear();
    return true;
}

std::string describe(const engine::HostMethod& m) { return m.className + "." + m.methodName + m.signature; }

}  // namespace

JNIEnv* JniHost::currentEnv() const {
    if (vm_ == nullptr) {
        return nullptr;
    }
    void* env = nullptr;
    jint got = vm_->GetEnv(&env, JNI_VERSION_1_6);
    // GetEnv gives JNI_EDETACHED for a thread the VM does not know; attaching replaces both `got`
    // and `env`, so one final check covers both routes.
    if (got == JNI_EDETACHED) {
        got = vm_->AttachCurrentThread(&env, nullptr);
    }
    return got == JNI_OK ? static_cast<JNIEnv*>(env) : nullptr;
}

bool JniHost::findStaticMethod(engine::HostMethod& out, const std::string& className, const std::string& name,
                               const std::string& signature) {
    out = engine::HostMethod{};
    out.className = className;
    out.methodName = name;
    out.signature = signature;

    JNIEnv* env = currentEnv();
    if (env == nullptr) {
        engine::logError("host: no JNI environment on this thread for %s", describe(out).c_str());
        return false;
    }
    jclass classRef = env->FindClass(className.c_str());
    if (clearedException(env) || classRef == nullptr) {
        engine::logError("host: class %s not found", className.c_str());
        return false;
    }
    jmethodID methodId = env->GetStaticMethodID(classRef, name.c_str(), signature.c_str());
    if (clearedException(env) || methodId == nullptr) {
        engine::logError("host: static method %s not found", describe(out).c_str());
        // `out` does not hold the reference yet, so release could not free it.
        env->DeleteLocalRef(classRef);
        return false;
    }
    out.env = env;
    out.classRef = classRef;
    out.methodId = methodId;
    return true;
}

void JniHost::callStaticVoidWithString(const engine::HostMethod& method, const std::string& text) {
    auto* env = static_cast<JNIEnv*>(method.env);
    if (env == nullptr || method.classRef == nullptr || method.methodId == nullptr) {
        return;
    }
    jstring argument = env->NewStringUTF(text.c_str());
    if (clearedException(env) || argument == nullptr) {
        engine::logError("host: could not make the string for %s", describe(method).c_str());
        return;
    }
    env->CallStaticVoidMethod(static_cast<jclass>(method.classRef), static_cast<jmethodID>(method.methodId),
                              argument);
    if (clearedException(env)) {
        engine::logError("host: %s threw", describe(method).c_str());
    }
    // On a thread that stays in native code local references pile up, so each call drops its own
    // string.
    env->DeleteLocalRef(argument);
}

void JniHost::release(engine::HostMethod& method) {
    auto* env = static_cast<JNIEnv*>(method.env);
    if (env != nullptr && method.classRef != nullptr) {
        env->DeleteLocalRef(static_cast<jclass>(method.classRef));
    }
    // With the handles null, a repeated release does nothing and a later call returns early.
    method.classRef = nullptr;
    method.methodId = nullptr;
}
