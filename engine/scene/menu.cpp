/*
 * Builds image buttons and the menu that turns touches into their callbacks. An item keeps its two
 * pictures as child sprites and shows one of them according to its pressed state. The menu's
 * listener passes touches to touchBegan, touchMoved and touchEnded, which share tracked_ and
 * trackedTouch_: the first picks an item through itemAt and presses it, the second updates its
 * look as the finger slides, the third releases it and may run its callback. itemAt is asked again
 * on a move and on a lift, so an item disabled or hidden while held no longer counts as hit.
 */
#include "scene/menu.h"

#include "runtime/runtime.h"

namespace engine {

namespace {

// Pictures sit in the item's own space from its lower-left corner.
Sprite* adoptPicture(Node& item, std::unique_ptr<Sprite> picture) {
    if (!picture) {
        return nullptr;
    }
    picture->setAnchorPoint({0, 0});
    picture->setPosition(0, 0);
    return item.addChild(std::move(picture));
}

// Re-textures the node already shown rather than swapping nodes: nothing leaves the tree in play.
Sprite* replacePicture(Node& item, Sprite* current, std::unique_ptr<Sprite> picture) {
    if (!current) {
        return adoptPicture(item, std::move(picture));
    }
    if (picture) {
        // Just the file name is taken over; the passed sprite is destroyed on return, with
        // whatever else was set on it.
        current->setTexture(picture->file());
    }
    return current;
}

}  // namespace

// --- MenuItem

std::unique_ptr<MenuItem> MenuItem::create(const std::string& normalFile, const std::string& pressedFile,
                                           MenuCallback callback) {
    auto item = std::make_unique<MenuItem>();
    item->setAnchorPoint({0.5f, 0.5f});
    item->callback_ = std::move(callback);
    item->setNormalImage(Sprite::create(normalFile));
    item->setPressedImage(Sprite::create(pressedFile));
    return item;
}

void MenuItem::setNormalImage(std::unique_ptr<Sprite> image) {
    normal_ = replacePicture(*this, normal_, std::move(image));
    // boundingBox, and through it itemAt, works from the content size, so the normal picture alone
    // decides the touch area.
    setContentSize(normal_ ? normal_->contentSize() : Size());
    showState();
}

void MenuItem::setPressedImage(std::unique_ptr<Sprite> image) {
    pressed_ = replacePicture(*this, pressed_, std::move(image));
    showState();
}

void MenuItem::setEnabled(bool enabled) {
    enabled_ = enabled;
    if (!enabled_) {
        setPressedState(false);
    }
}

void MenuItem::setPressedState(bool pressed) {
    pressedState_ = pressed;
    showState();
}

void MenuItem::activate() {
    if (enabled_ && callback_) {
        callback_(this);
    }
}

void MenuItem::showState() {
    // Without a pressed picture the normal one stays visible, so a press does not blank the item.
    const bool showPressed = pressedState_ && pressed_;
    if (normal_) {
        normal_->setVisible(!showPressed);
    }
    if (pressed_) {
        pressed_->setVisible(showPressed);
    }
}

std::string MenuItem::pictureName() const {
    const Sprite* shown = pressedState_ && pressed_ ? pressed_ : normal_;
    return shown ? shown->file() : std::string();
}

// --- Menu

std::unique_ptr<Menu> Menu::create(std::vector<std::unique_ptr<MenuItem>> items) {
    auto menu = std::make_unique<Menu>();
    const Size visible = runtime().visibleSize();
    // With the anchor ignored, the menu's origin lands on its position: for a visible area of 480
    // by 320 that is (240, 160), where an item at (0, 0) then sits.
    menu->setIgnoresAnchorForPosition(true);
    menu->setAnchorPoint({0.5f, 0.5f});
    menu->setContentSize(visible);
    menu->setPosition(visible.width / 2, visible.height / 2);
    for (auto& item : items) {
        menu->addChild(std::move(item));
    }
    menu->installListener();
    return menu;
}

MenuItem* Menu::itemAt(Vec2 scenePoint) {
    const Vec2 local = convertToNodeSpace(scenePoint);
    const std::vector<Node*>& kids = sortedChildren();
    // Backwards through the drawing order, so of two overlapping items the upper one is found
    // first.
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(*it);
        if (item && item->isEnabled() && item->isVisible() && item->boundingBox().containsPoint(local)) {
            return item;
        }
    }
    return nullptr;
}

void Menu::installListener() {
    auto listener = std::make_unique<TouchListener>();
    listener->swallow = true;
    listener->onBegan = [this](Touch& t) { return touchBegan(t); };
    listener->onMoved = [this](Touch& t) { touchMoved(t); };
    listener->onEnded = [this](Touch& t) { touchEnded(t); };
    addTouchListener(std::move(listener));
}

bool Menu::touchBegan(const Touch& touch) {
    if (tracked_) {
        return false;  // another finger holds an item
    }
    MenuItem* item = itemAt(touch.location());
    if (!item) {
        return false;
    }
    tracked_ = item;
    trackedTouch_ = touch.id();
    item->setPressedState(true);
    return true;
}

void Menu::touchMoved(const Touch& touch) {
    if (tracked_ && touch.id() == trackedTouch_) {
        // tracked_ stays set when the finger slides off, so sliding back presses the item again.
        tracked_->setPressedState(itemAt(touch.location()) == tracked_);
    }
}

void Menu::touchEnded(const Touch& touch) {
    if (!tracked_ || touch.id() != trackedTouch_) {
        return;
    }
    MenuItem* item = tracked_;
    // Released before the callback runs: a callback that asks for trackedItem() finds none, and
    // the item is not used after it.
    tracked_ = nullptr;
    item->setPressedState(false);
    if (!touch.isCancelled() && itemAt(touch.location()) == item) {
        item->activate();
    }
}

}  // namespace engine
