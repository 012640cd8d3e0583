/*
 * Gathers what a run hands the engine and closes the optional output files at its end. open()
 * gives either a complete Session or nullptr with a message. Events flow to the reads list or
 * straight to the trace, while file lookups reach the list through an observer on the assets. The
 * closing calls report write errors that show up late, once buffered text goes out.
 */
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
    // The string is the caller's to release with SDL_free, so it is copied first; with no base
    // path the result is empty.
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
    if (!options.reads.empty()) {
        // Opened now, like the trace, so a file that cannot be written stops the run before it plays.
        session->readsFile_.open(options.reads, std::ios::out | std::ios::trunc);
        if (!session->readsFile_) {
            error = "cannot write the reads file " + options.reads;
            return nullptr;
        }
        // Comes after the trace because it takes the trace writer, which is null without --trace.
        session->reads_ = std::make_unique<FileReads>(session->trace_.get());
        session->readsPath_ = options.reads;
    }
    session->assets_ = std::make_unique<engine::Assets>(root.path);
    addDesktopHandlers(session->host_);
    return session;
}

bool Session::closeTrace() {
    if (!trace_) return true;
    bool failed = trace_->failed();
    if (traceFile_.is_open()) {
        // Closing writes out what is still buffered and can fail even when the earlier writes went
        // well. Clearing errno keeps an older error out of the message.
        errno = 0;
        traceFile_.close();
        if (!traceFile_) sayCannotWrite(tracePath_, errno, failed);
    }
    return !failed;
}

void Session::listReads() {
    if (!reads_) return;
    // The observer holds a bare pointer to the list; closeReads() takes it off again before the
    // text is written.
    assets_->setLookObserver([reads = reads_.get()](const std::string& group, const std::string& name) {
        reads->looked(group, name);
    });
}

bool Session::closeReads() {
    if (!reads_) return true;
    assets_->setLookObserver({});
    bool failed = false;
    errno = 0;
    readsFile_ << reads_->text();
    readsFile_.flush();
    if (!readsFile_) sayCannotWrite(readsPath_, errno, failed);
    // An error from the flush stays set in the stream, so the check after close() is true as well;
    // both pass the same `failed`.
    errno = 0;
    readsFile_.close();
    if (!readsFile_) sayCannotWrite(readsPath_, errno, failed);
    return !failed;
}

// The sink is null when neither --reads nor --trace was given. The description holds pointers into
// this Session, not copies.
engine::RuntimeDesc Session::runtimeDesc(engine::Audio* audio, engine::Size viewPixels) {
    // The list sees every event first, on its way to the trace.
    engine::EventSink* events = reads_ ? static_cast<engine::EventSink*>(reads_.get()) : trace_.get();
    return {assets_.get(), audio, &host_, events, viewPixels};
}

}  // namespace platform
