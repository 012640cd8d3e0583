#pragma once

#include <nlohmann/json.hpp>

namespace engine {

class Node;

// The tree as JSON: every node with name, type, picture, x, y, z, visible, opacity, rotation,
// scale_x, scale_y, box [x, y, w, h] (lower-left corner) and children in drawing order.
// x, y (the anchor point) and the box are in the scene's points, even for a subtree's root;
// numbers are rounded to four decimals.
nlohmann::json dumpTree(const Node& root);

}  // namespace engine
