#pragma once

// Build configuration values (set with -DTINY_OVEN_AD_UNIT_ID=... / -DTINY_OVEN_HOST_CLASS=...).
#ifndef TINY_OVEN_AD_UNIT_ID
#define TINY_OVEN_AD_UNIT_ID "ca-app-pub-0000000000000000/0000000000"
#endif
#ifndef TINY_OVEN_HOST_CLASS
#define TINY_OVEN_HOST_CLASS "org/tinyoven/app/HostActivity"
#endif

// The advertising unit identifier sent to the host by the pizza-choice scene.
inline constexpr const char* kAdUnitId = TINY_OVEN_AD_UNIT_ID;
// The host activity class whose static "openURL" receives the game's messages.
inline constexpr const char* kHostClass = TINY_OVEN_HOST_CLASS;
