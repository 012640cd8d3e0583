#pragma once

#include <fstream>
#include <memory>
#include <optional>

#include "assets/assets.h"
#include "host/host.h"
#include "runtime/runtime.h"
#include "common/file_reads.h"
#include "common/options.h"
#include "common/trace_writer.h"

namespace platform {

// What every desktop run (window or headless) hands the engine: the resource root, the host
// table, with --trace the trace and with --reads the list of files read. It must outlive the
// runtime set up from it.
class Session {
public:
    // Nothing (with `error`) when the resources, the trace file or the reads file cannot be had.
    static std::unique_ptr<Session> open(const Options& options, std::string& error);
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    engine::Assets& assets() { return *assets_; }
    // Closes the trace; false if a write to it or its close failed (said once, when it did).
    bool closeTrace();
    // With --reads, the files looked for from now on are listed: the game's, not the runner's
    // own (the demo's script).
    void listReads();
    // Writes the list and closes the file; false if that failed (said once).
    bool closeReads();
    // The engine's description: these services, the run's audio and the view's size.
    engine::RuntimeDesc runtimeDesc(engine::Audio* audio, engine::Size viewPixels);

private:
    Session() = default;

    std::unique_ptr<engine::Assets> assets_;
    engine::TableHost host_;
    std::ofstream traceFile_;
    std::unique_ptr<TraceWriter> trace_;
    std::string tracePath_;
    std::ofstream readsFile_;
    std::unique_ptr<FileReads> reads_;
    std::string readsPath_;
};

int runHeadless(const Options& options);
int runDesktop(const Options& options);

}  // namespace platform
