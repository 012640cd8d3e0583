#pragma once

#include <string>
#include <vector>

namespace platform {

// Where tiny-oven looks for resources/, in order: --resources alone when given; otherwise the
// install beside the binary (BIN/../share/tiny-oven/resources), then the source tree it was
// built from.
std::vector<std::string> resourceCandidates(const std::string& override, const std::string& binaryDir,
                                            const std::string& builtInRoot);

struct ResourceRoot {
    std::string path;   // empty when none was found
    std::string error;  // names every place looked at
};
ResourceRoot findResourceRoot(const std::vector<std::string>& candidates);

}  // namespace platform
