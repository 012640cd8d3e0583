#pragma once

#include <functional>
#include <memory>
#include <string>

#include "event/touch.h"
#include "scene/node.h"
#include "scene/sprite.h"

namespace engine {

class MenuItem;
using MenuCallback = std::function<void(MenuItem* sender)>;

// An image button: normal and pressed pictures (child sprites), a callback run when the finger
// that pressed it is lifted over it, a tag and an enabled flag.
class MenuItem : public Node {
public:
    static std::unique_ptr<MenuItem> create(const std::string& normalFile, const std::string& pressedFile,
                                            MenuCallback callback);

    // The item takes the new picture (and its content size); the node showing it stays the same.
    void setNormalImage(std::unique_ptr<Sprite> image);
    void setPressedImage(std::unique_ptr<Sprite> image);
    Sprite* normalImage() const { return normal_; }
    Sprite* pressedImage() const { return pressed_; }

    bool isEnabled() const { return enabled_; }
    // Disabling also lets go of the pressed look.
    void setEnabled(bool enabled);
    bool isPressed() const { return pressedState_; }
    void setPressedState(bool pressed);
    // Runs the callback if the item is enabled.
    void activate();

    const char* typeName() const override { return "MenuItem"; }
    std::string pictureName() const override;

private:
    void showState();

    Sprite* normal_ = nullptr;
    Sprite* pressed_ = nullptr;
    MenuCallback callback_;
    bool enabled_ = true;
    bool pressedState_ = false;
};

// Holds menu items; placed at the centre of the visible area (whatever its anchor), items by
// offset from it. Its touch listener swallows and claims only touches that begin on an enabled,
// visible item; that item shows its pressed picture while the finger is over it, and its
// callback runs when that finger is lifted over it (never on a cancel). One finger at a time.
class Menu : public Node {
public:
    // Items are added in the order given (later ones drawn over earlier ones).
    static std::unique_ptr<Menu> create(std::vector<std::unique_ptr<MenuItem>> items);
    const char* typeName() const override { return "Menu"; }

    // The front-most enabled, visible item whose box contains a point of the scene.
    MenuItem* itemAt(Vec2 scenePoint);
    // The item held by the finger that pressed it, if any.
    MenuItem* trackedItem() const { return tracked_; }

private:
    void installListener();
    bool touchBegan(const Touch& touch);
    void touchMoved(const Touch& touch);
    void touchEnded(const Touch& touch);

    MenuItem* tracked_ = nullptr;
    int trackedTouch_ = 0;
};

}  // namespace engine
