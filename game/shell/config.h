#pragma once

// Build configuration values: their defaults live in the top-level CMakeLists.txt alone
// (-DTINY_OVEN_AD_UNIT_ID=... / -DTINY_OVEN_HOST_CLASS=... change them).
#ifndef TINY_OVEN_AD_UNIT_ID
#error "TINY_OVEN_AD_UNIT_ID comes from the build"
#endif
#ifndef TINY_OVEN_HOST_CLASS
#error "TINY_OVEN_HOST_CLASS comes from the build"
#endif

// The advertising unit identifier sent to the host by the pizza-choice scene.
inline constexpr const char* kAdUnitId = TINY_OVEN_AD_UNIT_ID;
// The host activity class whose static "openURL" receives the game's messages.
inline constexpr const char* kHostClass = TINY_OVEN_HOST_CLASS;
