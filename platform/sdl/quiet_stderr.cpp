/*
 * Redirects the stderr descriptor itself, so output written by C libraries is hidden too, and
 * restores it from a saved duplicate.
 */
#include "sdl/quiet_stderr.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

namespace platform {

QuietStderr::QuietStderr() {
#if !defined(__SANITIZE_ADDRESS__)
    std::fflush(stderr);
    const int nowhere = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (nowhere < 0) return;
    saved_ = ::dup(STDERR_FILENO);
    if (saved_ >= 0) ::dup2(nowhere, STDERR_FILENO);
    ::close(nowhere);
#endif
}

QuietStderr::~QuietStderr() {
    // Still -1 when nothing was redirected.
    if (saved_ < 0) return;
    std::fflush(stderr);
    ::dup2(saved_, STDERR_FILENO);
    ::close(saved_);
}

}  // namespace platform
