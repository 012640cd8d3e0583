#pragma once

#include <nlohmann/json.hpp>

namespace engine {

class Node;

// The tree as JSON: every node with name, type, picture, x, y, z, visible, opacity, rotation,
// scale_x, scale_y, box [x, y, w, h] (lower-left corner, in the scene's points) and children.
nlohmann::json dumpTree(const Node& root);

}  // namespace engine
