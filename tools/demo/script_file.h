#pragma once

#include <string>
#include <vector>

namespace demo {

// A script as it is committed: its file name in its folder and its whole text.
struct ScriptFile {
    std::string name;
    std::string text;
};

// Writes every file into `dir`; false (with the file named on stderr) when one cannot be written.
bool writeFiles(const std::string& dir, const std::vector<ScriptFile>& files);
// The paths of the files in `dir` that are missing or differ from what is written here.
std::vector<std::string> staleFiles(const std::string& dir, const std::vector<ScriptFile>& files);

}  // namespace demo
