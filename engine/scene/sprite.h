#pragma once

#include <memory>
#include <string>
#include <vector>

#include "scene/node.h"

namespace engine {

struct Texture;

// A picture from a file under the resource root. Anchor defaults to the centre.
// A missing picture gives one error line and a fixed-size placeholder (see Assets).
class Sprite : public Node {
public:
    static std::unique_ptr<Sprite> create(const std::string& file);

    // Re-texture from another file; the content size follows the new picture.
    void setTexture(const std::string& file);
    const std::string& file() const { return file_; }
    const Texture* texture() const { return texture_.get(); }

    const char* typeName() const override { return "Sprite"; }
    std::string pictureName() const override { return file_; }
    void drawSelf(Renderer& renderer, const Affine& parentWorld, const Affine& world, float opacity) const override;

private:
    std::string file_;
    std::shared_ptr<const Texture> texture_;
};

// A node that fills the view; placed at the origin, anchor ignored.
class Layer : public Node {
public:
    Layer();
    static std::unique_ptr<Layer> create();
    const char* typeName() const override { return "Layer"; }
};

// Root of a tree run by the runtime. Ticks its tree in frame order: actions, due timers, particles.
class Scene : public Node {
public:
    Scene();
    static std::unique_ptr<Scene> create();
    const char* typeName() const override { return "Scene"; }

    // One frame of this scene's time (no input; the runtime dispatches that first).
    void tick(float dt);
    // Seconds this scene has been ticked.
    double time() const { return time_; }
    // The visible size it was built for: it keeps that layout, fitted into whatever the view
    // becomes.
    Size layout() const { return layout_; }
    // This scene is being replaced: from now on no timer of it runs, not even the rest of the
    // frame in which it was replaced, but its actions and particles go on while it fades out.
    void freeze() { frozen_ = true; }
    bool isFrozen() const { return frozen_; }

private:
    void runDueTimers();
    const std::vector<Node*>& walkingOrder();

    double time_ = 0;
    Size layout_;
    bool frozen_ = false;
    // Kept between frames so a tick allocates nothing.
    std::vector<DueTimer> due_;
    std::vector<Node*> walked_;  // the tree in walking order, as it was at arrival count listedAt_
    std::uint64_t listedAt_ = 0;
};

}  // namespace engine
