#pragma once

#include <cstddef>
#include <memory>
#include <unordered_set>

#include "assets/assets.h"

namespace engine {

// The uploads one renderer made, each tied to its picture: destroyed when the picture goes (the
// scenes that showed it are gone; that happens between frames), and those still alive when this
// set goes with its renderer. A picture holds one upload at a time, so one drawn by another
// renderer is uploaded anew.
template <class Handle>
class TextureUploads {
public:
    using Destroy = void (*)(Handle);

    explicit TextureUploads(Destroy destroy) : destroy_(destroy) {}
    ~TextureUploads() {
        for (Slot* slot : live_) {
            destroy_(slot->handle);
            slot->owner = nullptr;
        }
    }
    TextureUploads(const TextureUploads&) = delete;
    TextureUploads& operator=(const TextureUploads&) = delete;

    // This set's upload of the picture, or null.
    const Handle* find(const Texture& texture) const {
        const auto* slot = dynamic_cast<const Slot*>(texture.upload.get());
        return slot != nullptr && slot->owner == this ? &slot->handle : nullptr;
    }
    // The picture's upload from now on (any other renderer's goes).
    void add(const Texture& texture, Handle handle) {
        auto slot = std::make_unique<Slot>(this, handle);
        live_.insert(slot.get());
        texture.upload = std::move(slot);
    }
    std::size_t size() const { return live_.size(); }

private:
    struct Slot final : TextureUpload {
        Slot(TextureUploads* set, Handle h) : owner(set), handle(h) {}
        ~Slot() override {
            if (owner != nullptr) owner->forget(this);
        }
        TextureUploads* owner;
        Handle handle;
    };

    void forget(Slot* slot) {
        destroy_(slot->handle);
        live_.erase(slot);
    }

    Destroy destroy_;
    std::unordered_set<Slot*> live_;
};

}  // namespace engine
