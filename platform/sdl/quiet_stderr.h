#pragma once

namespace platform {

// For the life of one of these, the process' stderr goes nowhere: libmpg123 prints its own notes
// on a broken MP3 ("Illegal Audio-MPEG-Header ...") while SDL_mixer decodes it, beside the one
// line the game says in its own words. Under AddressSanitizer nothing is hidden: its report
// of a fault in a decoder must be seen.
class QuietStderr {
public:
    QuietStderr();
    ~QuietStderr();
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    int saved_ = -1;
};

}  // namespace platform
