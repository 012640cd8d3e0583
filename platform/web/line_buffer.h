#pragma once

#include <functional>
#include <streambuf>
#include <string>

namespace platform::web {

// A stream buffer that hands over every complete line written to it (without the newline), so a
// writer made for files (the trace) can write to the page.
class LineBuffer : public std::streambuf {
public:
    using LineHandler = std::function<void(const std::string&)>;
    explicit LineBuffer(LineHandler onLine) : onLine_(std::move(onLine)) {}

protected:
    int_type overflow(int_type ch) override;
    std::streamsize xsputn(const char* s, std::streamsize n) override;

private:
    void put(char c);

    LineHandler onLine_;
    std::string pending_;
};

}  // namespace platform::web
