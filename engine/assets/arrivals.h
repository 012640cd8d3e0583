#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

// Files still on their way, in groups that come in order (the browser fetches them in the order
// they are played). A group is named after the scene that needs its files first; a scene waits
// until its group, and so every group before it, has arrived. With nothing expected, every file
// is there: the window and headless runs never expect any.
class FileArrivals {
public:
    using Listener = std::function<void(const std::string& group)>;

    // The next group to come, with its files' names under the resource root.
    void expect(const std::string& group, std::vector<std::string> files);
    // That group is there, and so is every group expected before it. A group never expected: nothing.
    void arrived(const std::string& group);
    // True for a group never expected.
    bool hasArrived(const std::string& group) const;
    // A file of a group that has not arrived yet.
    bool onItsWay(const std::string& file) const;
    // Called after each arrival with the newest group (those that came with it are not repeated).
    void onArrival(Listener listener) { listeners_.push_back(std::move(listener)); }
    // A scene waits for `group`: whoever fetches the files hears of it (the page, which says so
    // when it cannot get them, and only then: a child still playing loses nothing).
    void waitingFor(const std::string& group);
    void onWaiting(Listener listener) { waitListeners_.push_back(std::move(listener)); }

private:
    struct Group {
        std::string name;
        std::vector<std::string> files;
    };
    // The index of `group`, or groups_.size() when it is not expected.
    std::size_t indexOf(const std::string& group) const;

    std::vector<Group> groups_;
    std::size_t arrivedCount_ = 0;  // groups_[0 .. arrivedCount_) are there
    std::vector<Listener> listeners_;
    std::vector<Listener> waitListeners_;
};

}  // namespace engine
