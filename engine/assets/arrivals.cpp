/*
 * Keeps groups of files in the order they were expected, with one count, arrivedCount_, that
 * splits them into those there and those still awaited. An arrival moves the count forward and
 * goes to one list of listeners; a wait goes to another.
 */
#include "assets/arrivals.h"

#include <algorithm>

namespace engine {

void FileArrivals::expect(const std::string& group, std::vector<std::string> files) {
    groups_.push_back({group, std::move(files)});
}

std::size_t FileArrivals::indexOf(const std::string& group) const {
    const auto it = std::find_if(groups_.begin(), groups_.end(), [&](const Group& g) { return g.name == group; });
    return static_cast<std::size_t>(it - groups_.begin());
}

void FileArrivals::arrived(const std::string& group) {
    const std::size_t index = indexOf(group);
    // A repeat or an earlier group stops here, so the count only grows: of a, b, c, arrived("c")
    // makes it 3 and arrived("a") then changes nothing.
    if (index == groups_.size() || index < arrivedCount_) return;
    // Raised before the listeners run, so hasArrived is already true for them.
    arrivedCount_ = index + 1;
    // A copy: a listener may add another.
    const auto listeners = listeners_;
    for (const Listener& listener : listeners) listener(group);
}

void FileArrivals::waitingFor(const std::string& group) {
    if (hasArrived(group)) return;
    const auto listeners = waitListeners_;
    for (const Listener& listener : listeners) listener(group);
}

bool FileArrivals::hasArrived(const std::string& group) const {
    const std::size_t index = indexOf(group);
    return index == groups_.size() || index < arrivedCount_;
}

bool FileArrivals::onItsWay(const std::string& file) const {
    for (std::size_t i = arrivedCount_; i < groups_.size(); ++i) {
        const auto& files = groups_[i].files;
        if (std::find(files.begin(), files.end(), file) != files.end()) return true;
    }
    return false;
}

}  // namespace engine
