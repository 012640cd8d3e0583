#pragma once

// The native initialisation hook the phone's glue calls once with its JNI environment (null on
// desktop and headless): one system log line under the tag "main", then the single GameApp.
extern "C" void tiny_oven_native_init(void* jniEnv);
