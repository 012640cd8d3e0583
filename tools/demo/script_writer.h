#pragma once

#include <string>

#include "demo/places.h"

namespace demo {

// "2.2", "1.0", "1.75": a time in milliseconds as a script writes seconds.
std::string seconds(int ms);

// A script's text, one command a line, with its header, comments and notes at the ends of lines.
class ScriptWriter {
public:
    // `description` says what the script plays; it is wrapped into the header.
    explicit ScriptWriter(const std::string& description);

    const std::string& text() const { return text_; }

    void line(const std::string& command, const std::string& note = "");
    // A blank line, then the comment.
    void section(const std::string& comment);

    void wait(int ms, const std::string& note = "") { line("wait " + seconds(ms), note); }
    void shot(const std::string& name, const std::string& note = "") { line("shot " + name, note); }
    void tap(places::Point p, const std::string& note = "") { line("tap " + places::at(p), note); }
    void down(places::Point p, const std::string& note = "") { line("down " + places::at(p), note); }
    void up() { line("up"); }
    void dump() { line("dump"); }
    void glide(places::Point p, int ms) { line("glide " + places::at(p) + " " + seconds(ms)); }
    void circle(places::Point centre, int radius, int ms);
    void drag(places::Point from, places::Point to, int ms, const std::string& note = "");

private:
    void paragraph(const std::string& text);

    std::string text_;
};

}  // namespace demo
