/*
 * Characters gather in put() until a newline hands the line over; text after the last newline
 * stays pending. No put area is set, so single characters arrive through overflow().
 */
#include "web/line_buffer.h"

namespace platform::web {

void LineBuffer::put(char c) {
    if (c != '\n') {
        pending_ += c;
        return;
    }
    onLine_(pending_);
    pending_.clear();
}

// An eof argument carries no character; the answer is still success.
LineBuffer::int_type LineBuffer::overflow(int_type ch) {
    if (!traits_type::eq_int_type(ch, traits_type::eof())) put(traits_type::to_char_type(ch));
    return traits_type::not_eof(ch);
}

std::streamsize LineBuffer::xsputn(const char* s, std::streamsize n) {
    for (std::streamsize i = 0; i < n; ++i) put(s[i]);
    return n;
}

}  // namespace platform::web
