#pragma once

// Everything a scene of the game uses.
#include "engine/action/action.h"
#include "engine/assets/assets.h"
#include "engine/audio/audio.h"
#include "engine/base/color.h"
#include "engine/base/geometry.h"
#include "engine/base/log.h"
#include "engine/director/director.h"
#include "engine/event/touch.h"
#include "engine/host/host.h"
#include "engine/scene/menu.h"
#include "engine/scene/node.h"
#include "engine/scene/particles.h"
#include "engine/scene/sprite.h"
