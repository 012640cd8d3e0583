/*
 * Writes a set of scripts held in memory into a folder, or compares the folder with them byte for
 * byte, both in binary mode so that no line ending is translated.
 */
#include "demo/script_file.h"

#include <fstream>
#include <iostream>
#include <sstream>

namespace demo {

bool writeFiles(const std::string& dir, const std::vector<ScriptFile>& files) {
    for (const ScriptFile& file : files) {
        const std::string path = dir + "/" + file.name;
        std::ofstream out(path, std::ios::binary);
        out << file.text;
        if (!out) {
            std::cerr << "cannot write " << path << "\n";
            return false;
        }
    }
    return true;
}

std::vector<std::string> staleFiles(const std::string& dir, const std::vector<ScriptFile>& files) {
    std::vector<std::string> stale;
    for (const ScriptFile& file : files) {
        const std::string path = dir + "/" + file.name;
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        // A file that did not open leaves the stream failed, so it counts as stale too.
        if (!in || text.str() != file.text) stale.push_back(path);
    }
    return stale;
}

}  // namespace demo
