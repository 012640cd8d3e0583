#pragma once

#include <fstream>
#include <memory>
#include <optional>

#include "assets/assets.h"
#include "host/host.h"
#include "common/options.h"
#include "common/trace_writer.h"

namespace platform {

// What every run installs in the engine before the app launches: the resource root, the host
// table and, with --trace, the trace. Uninstalls it all (and the director's scenes) on the way out.
class Session {
public:
    // Nothing (with `error`) when the resources or the trace file cannot be had.
    static std::unique_ptr<Session> open(const Options& options, std::string& error);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

private:
    Session() = default;

    std::unique_ptr<engine::Assets> assets_;
    engine::TableHost host_;
    std::ofstream traceFile_;
    std::unique_ptr<TraceWriter> trace_;
};

int runHeadless(const Options& options);
int runDesktop(const Options& options);

}  // namespace platform
