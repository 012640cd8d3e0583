/*
 * Builds a script as one growing string: the constructor puts down the header, commands go through
 * line(), and prose goes through paragraph(), which wraps it. Text is only ever appended, so the
 * order of calls is the order of the script.
 */
#include "demo/script_writer.h"

#include <algorithm>

namespace demo {

namespace {

constexpr std::size_t kNoteColumn = 29;
constexpr std::size_t kCommentWidth = 96;

}  // namespace

std::string seconds(int ms) {
    // Adding 1000 keeps the leading zeros: 1050 ms gives "1050", cut to "050" and trimmed to "05",
    // hence "1.05". One digit stays, so 2000 gives "2.0".
    std::string fraction = std::to_string(1000 + ms % 1000).substr(1);
    while (fraction.size() > 1 && fraction.back() == '0') fraction.pop_back();
    return std::to_string(ms / 1000) + "." + fraction;
}

ScriptWriter::ScriptWriter(const std::string& description) {
    text_ = "# Tiny Oven headless script: one command a line, points in the 768 x 1024 design space.\n"
            "# Written by tools/demo (tiny-oven-demo tests DIR); tests/scripts/test_scripts.cpp plays it.\n"
            "#\n";
    paragraph(description);
}

void ScriptWriter::line(const std::string& command, const std::string& note) {
    std::string l = command;
    if (!note.empty()) {
        // A command of 29 characters or more still gets one space before its note.
        l.resize(std::max(l.size() + 1, kNoteColumn), ' ');
        l += "# " + note;
    }
    text_ += l + "\n";
}

void ScriptWriter::section(const std::string& comment) {
    text_ += "\n";
    paragraph(comment);
}

void ScriptWriter::circle(places::Point centre, int radius, int ms) {
    line("circle " + places::at(centre) + " " + std::to_string(radius) + " " + seconds(ms));
}

void ScriptWriter::drag(places::Point from, places::Point to, int ms, const std::string& note) {
    line("drag " + places::at(from) + " " + places::at(to) + " " + seconds(ms), note);
}

// Comment lines wrapped at word breaks.
void ScriptWriter::paragraph(const std::string& text) {
    std::string l = "#";
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find(' ', start);
        if (end == std::string::npos) end = text.size();
        const std::string word = text.substr(start, end - start);
        // The 1 is the space before the word.
        if (l.size() + 1 + word.size() > kCommentWidth) {
            text_ += l + "\n";
            l = "#";
        }
        l += " " + word;
        start = end + 1;
    }
    text_ += l + "\n";
}

}  // namespace demo
