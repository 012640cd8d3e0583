#include "sdl/session.h"

#include <SDL.h>

#include <cerrno>

#include "common/desktop_host.h"
#include "common/file_write.h"
#include "common/resource_root.h"

namespace platform {

namespace {

std::string binaryDir() {
    char* base = SDL_GetBasePath();
    if (base == nullptr) return {};
    std::string dir = base;
    SDL_free(base);
    return dir;
}

}  // namespace

std::unique_ptr<Session> Session::open(const Options& options, std::string& error) {
    const ResourceRoot root =
        findResourceRoot(resourceCandidates(options.resources, binaryDir(), TINY_OVEN_BUILT_IN_RESOURCES));
    if (root.path.empty()) {
        error = root.error;
        return nullptr;
    }
    std::unique_ptr<Session> session(new Session);
    if (!options.trace.empty()) {
        session->traceFile_.open(options.trace, std::ios::out | std::ios::trunc);
        if (!session->traceFile_) {
            error = "cannot write the trace file " + options.trace;
            return nullptr;
        }
        session->trace_ = std::make_unique<TraceWriter>(session->traceFile_, TraceWriter::Clock{}, options.trace);
        session->tracePath_ = options.trace;
    }
    session->assets_ = std::make_unique<engine::Assets>(root.path);
    addDesktopHandlers(session->host_);
    return session;
}

bool Session::closeTrace() {
    if (!trace_) return true;
    bool failed = trace_->failed();
    if (traceFile_.is_open()) {
        errno = 0;
        traceFile_.close();
        if (!traceFile_) sayCannotWrite(tracePath_, errno, failed);
    }
    return !failed;
}

engine::RuntimeDesc Session::runtimeDesc(engine::Audio* audio, engine::Size viewPixels) {
    return {assets_.get(), audio, &host_, trace_.get(), viewPixels};
}

}  // namespace platform
