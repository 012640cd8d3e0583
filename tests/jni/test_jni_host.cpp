// The host bridge over real JNI: a JVM started in this process with -Xcheck:jni, our host class
// on its class path, the game's AdmobHelper sending through the JNI backend.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <jni.h>

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <string>
#include <vector>

#include "shell/admob_helper.h"
#include "shell/config.h"
#include "base/log.h"
#include "jni/jni_host.h"
#include "runtime/runtime.h"

// The JVM is never torn down and keeps its own allocations to the end: only ours count as leaks.
#if defined(__SANITIZE_ADDRESS__)
extern "C" const char* __lsan_default_suppressions() { return "leak:libjvm.so\n"; }
#endif

namespace {

// Everything the JVM prints (its -Xcheck:jni warnings included) comes through this hook.
std::mutex outputMutex;
// Guarded by outputMutex, because the JVM may print from its own threads while a test reads.
std::string jvmOutput;

// Stands in for vfprintf, so it returns the formatted length. A message longer than 4095
// characters is cut in the buffer, though n still gives its full length. The text also goes to
// stderr, which keeps it visible in the test run.
jint JNICALL captureJvmOutput(FILE* stream, const char* format, va_list args) {
    char line[4096];
    const int n = std::vsnprintf(line, sizeof line, format, args);
    std::fputs(line, stderr);
    std::lock_guard<std::mutex> lock(outputMutex);
    jvmOutput += line;
    return n;
}

// Swapping under the lock takes the text and empties the buffer in one step, so no message is lost
// or returned twice. Each call gives what was printed since the last one.
std::string takeJvmOutput() {
    std::lock_guard<std::mutex> lock(outputMutex);
    std::string out;
    out.swap(jvmOutput);
    return out;
}

// One JVM per process: the invocation API cannot start a second one.
JavaVM* startJvm() {
    // The static runs the lambda once and keeps its result, a failed start included: later calls
    // then return nullptr again without another try.
    static JavaVM* vm = [] {
        // The options hold bare pointers into this string, so it has to live until
        // JNI_CreateJavaVM returns.
        std::string classPath = std::string("-Djava.class.path=") + TINY_OVEN_JAVA_CLASS_DIR;
        std::vector<JavaVMOption> options(3);
        options[0].optionString = classPath.data();
        options[1].optionString = const_cast<char*>("-Xcheck:jni");
        // This option's name tells the JVM to take its print function from extraInfo.
        options[2].optionString = const_cast<char*>("vfprintf");
        options[2].extraInfo = reinterpret_cast<void*>(&captureJvmOutput);
        JavaVMInitArgs args{};
        args.version = JNI_VERSION_1_8;
        args.nOptions = static_cast<jint>(options.size());
        args.options = options.data();
        // An option the JVM does not know makes the start fail, rather than letting the tests run
        // without their checks.
        args.ignoreUnrecognized = JNI_FALSE;
        JavaVM* created = nullptr;
        void* env = nullptr;
        return JNI_CreateJavaVM(&created, &env, &args) == JNI_OK ? created : nullptr;
    }();
    return vm;
}

struct ErrorLog : engine::EventSink {
    std::vector<std::string> errors;
    void event(nlohmann::json ev) override {
        // Other events are dropped, so errors.size() counts error lines alone.
        if (ev.value("type", "") == "error") errors.push_back(ev.value("text", ""));
    }
};

constexpr const char* kOurHostClass = "org/tinyoven/app/HostActivity";
// One String in, void out. JNI matches this text exactly when it looks up the method.
constexpr const char* kOpenUrl = "(Ljava/lang/String;)V";

// Runs each test against the process-wide JVM with a fresh engine set-up. The host member calls
// startJvm() before SetUp does, and both get the same JVM. env belongs to the thread that asked
// for it, so the helpers must run on the test's own thread.
class JniHostTest : public ::testing::Test {
protected:
    void SetUp() override {
        vm = startJvm();
        ASSERT_NE(vm, nullptr) << "the JVM did not start";
        ASSERT_EQ(vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_8), JNI_OK);
        engine::setup({.hostCalls = &host, .events = &log});
        // Discards what start-up or an earlier test printed, so a test judges its own output.
        takeJvmOutput();
    }
    void TearDown() override { engine::shutdown(); }

    // HostActivity's static getters, read the way -Xcheck:jni wants: every reference released,
    // every call that may throw followed by a check.
    int received() {
        jclass c = env->FindClass(kOurHostClass);
        EXPECT_FALSE(env->ExceptionCheck());
        const jint n = env->CallStaticIntMethod(c, env->GetStaticMethodID(c, "received", "()I"));
        EXPECT_FALSE(env->ExceptionCheck());
        env->DeleteLocalRef(c);
        return n;
    }
    std::string lastMessage() {
        jclass c = env->FindClass(kOurHostClass);
        EXPECT_FALSE(env->ExceptionCheck());
        jmethodID getter = env->GetStaticMethodID(c, "lastMessage", "()Ljava/lang/String;");
        auto s = static_cast<jstring>(env->CallStaticObjectMethod(c, getter));
        EXPECT_FALSE(env->ExceptionCheck());
        std::string out;
        // A null Java string is returned as "".
        if (s != nullptr) {
            const char* chars = env->GetStringUTFChars(s, nullptr);
            // Copied before the release, after which chars is no longer valid.
            out = chars;
            env->ReleaseStringUTFChars(s, chars);
            env->DeleteLocalRef(s);
        }
        env->DeleteLocalRef(c);
        return out;
    }
    void skipUnlessOurHostClass() {
        if (std::string(kHostClass) != kOurHostClass) {
            GTEST_SKIP() << "the build sends to " << kHostClass << ", not to our test host " << kOurHostClass;
        }
    }

    JavaVM* vm = nullptr;
    JNIEnv* env = nullptr;
    JniHost host{startJvm()};
    ErrorLog log;
};

TEST_F(JniHostTest, JavaSideReceivesTheMessage) {
    skipUnlessOurHostClass();
    // The JVM, and with it the Java class's static count, lives on between tests, so the count is
    // compared with its earlier value rather than with zero.
    const int before = received();
    AdmobHelper::getInstance()->openURL("LoadingChartboost");
    EXPECT_EQ(received(), before + 1);
    EXPECT_EQ(lastMessage(), "LoadingChartboost");
    EXPECT_FALSE(env->ExceptionCheck());
    EXPECT_TRUE(log.errors.empty());
    EXPECT_EQ(takeJvmOutput(), "");
}

TEST_F(JniHostTest, TenThousandCallsLeakNoLocalReference) {
    skipUnlessOurHostClass();
    const int before = received();
    // The thread stays in native code, so no return to Java frees local references for us. One
    // left behind per call would pile up to 10000 and draw the JVM's warning.
    for (int i = 0; i < 10000; ++i) {
        AdmobHelper::getInstance()->openURL(kAdUnitId);
    }
    EXPECT_EQ(received(), before + 10000);
    EXPECT_EQ(lastMessage(), kAdUnitId);
    EXPECT_EQ(takeJvmOutput().find("WARNING"), std::string::npos);
}

// The check the test above relies on: the JVM does report local references left behind.
TEST_F(JniHostTest, JvmReportsLeakedLocalReferences) {
    std::vector<jstring> leaked;
    // JNI promises room for 16 local references unless more are asked for; 100 goes well past
    // that.
    for (int i = 0; i < 100; ++i) {
        leaked.push_back(env->NewStringUTF("left behind"));
    }
    const std::string output = takeJvmOutput();
    for (jstring s : leaked) {
        // Released by hand, or they would stay with this thread and weigh on later tests.
        env->DeleteLocalRef(s);
    }
    EXPECT_NE(output.find("WARNING: JNI local refs"), std::string::npos) << output;
}

struct MissingCase {
    const char* className;
    const char* method;
    const char* signature;
};

TEST_F(JniHostTest, MissingClassOrMethodFailsWithOneErrorAndNothingPending) {
    // An unknown class, an unknown method, and a known method with the wrong parameter type:
    // openURL takes a String, so "(I)V" finds nothing.
    const MissingCase cases[] = {
        {"org/tinyoven/app/NoSuchActivity", "openURL", kOpenUrl},
        {kOurHostClass, "noSuchMethod", kOpenUrl},
        {kOurHostClass, "openURL", "(I)V"},
    };
    for (const MissingCase& c : cases) {
        SCOPED_TRACE(std::string(c.className) + "." + c.method + c.signature);
        log.errors.clear();
        engine::HostMethod method;
        EXPECT_FALSE(host.findStaticMethod(method, c.className, c.method, c.signature));
        // Holds for the last two rows as well, where the class itself is found before the method
        // lookup fails.
        EXPECT_EQ(method.classRef, nullptr);
        // A failed JNI lookup leaves a Java exception pending, and most JNI calls are not allowed
        // until it is cleared.
        EXPECT_FALSE(env->ExceptionCheck());
        // Fatal on a mismatch, since the next line reads errors[0].
        ASSERT_EQ(log.errors.size(), 1u);
        EXPECT_NE(log.errors[0].find(c.className), std::string::npos) << log.errors[0];
    }
    EXPECT_EQ(takeJvmOutput().find("WARNING"), std::string::npos);
}

TEST_F(JniHostTest, ExceptionFromTheHostIsClearedAndLogged) {
    engine::HostMethod method;
    ASSERT_TRUE(host.findStaticMethod(method, "org/tinyoven/test/ThrowingHost", "openURL", kOpenUrl));
    host.callStaticVoidWithString(method, "LoadingChartboost");
    // The method holds a class reference, so it is released after its last use, even though the
    // call threw.
    host.release(method);
    EXPECT_FALSE(env->ExceptionCheck());
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_NE(log.errors[0].find("ThrowingHost.openURL"), std::string::npos) << log.errors[0];
    EXPECT_EQ(takeJvmOutput().find("WARNING"), std::string::npos);
}

}  // namespace
