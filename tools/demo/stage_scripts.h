#pragma once

#include <vector>

#include "demo/script_file.h"

namespace demo {

// The scripts of tests/scripts that play one stage in detail, with shots along the way, after
// the stages before it played quickly: stage1.txt, stage2.txt, stage3.txt, stage4_pizza1.txt ..
// stage4_pizza4.txt (stage 4 with each pizza, and stage 5 after it) and stage5.txt.
std::vector<ScriptFile> stageScripts();

}  // namespace demo
