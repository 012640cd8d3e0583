#pragma once

// Everything a scene of the game uses.
#include "action/action.h"
#include "assets/assets.h"
#include "audio/audio.h"
#include "base/color.h"
#include "base/geometry.h"
#include "base/log.h"
#include "runtime/runtime.h"
#include "event/touch.h"
#include "host/host.h"
#include "scene/menu.h"
#include "scene/node.h"
#include "scene/particles.h"
#include "scene/sprite.h"
