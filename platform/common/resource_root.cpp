/*
 * Finds the resources folder in two steps: resourceCandidates builds the ordered list from text
 * alone, and findResourceRoot takes the first entry that is a directory on disk.
 */
#include "common/resource_root.h"

#include <filesystem>
#include <system_error>

namespace platform {

std::vector<std::string> resourceCandidates(const std::string& override, const std::string& binaryDir,
                                            const std::string& builtInRoot) {
    // A given folder stands alone, so a mistyped one ends in an error rather than quietly using
    // another.
    if (!override.empty()) return {override};
    std::vector<std::string> out;
    if (!binaryDir.empty()) {
        // A binary in /opt/bin gives /opt/share/tiny-oven/resources.
        out.push_back((std::filesystem::path(binaryDir) / ".." / "share" / "tiny-oven" / "resources")
                          .lexically_normal()
                          .string());
    }
    if (!builtInRoot.empty()) out.push_back(builtInRoot);
    return out;
}

ResourceRoot findResourceRoot(const std::vector<std::string>& candidates) {
    ResourceRoot root;
    for (const std::string& c : candidates) {
        std::error_code ec;
        if (std::filesystem::is_directory(c, ec)) {
            root.path = c;
            return root;
        }
    }
    root.error = "no resources folder found; looked in:";
    for (const std::string& c : candidates) root.error += " " + c;
    root.error += " (give one with --resources DIR)";
    return root;
}

}  // namespace platform
