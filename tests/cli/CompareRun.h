#pragma once

#include "support/TestSupport.h"

#include <string>
#include <vector>

// Runs `quorvane-cli compare ARGS`, in UTC, on the settings in `registryDir` (none by default, so
// the program's own defaults apply), as the calling user or as an unprivileged one, so that
// permission bits count when the tests run as root.
inline testsupport::ProgramRun CompareWithSettings(const std::string& registryDir, std::vector<std::string> args,
                                                   bool asNobody = false)
{
    args.insert(args.begin(), {QUORVANE_CLI_PATH, "compare"});
    if (asNobody)
        args.insert(args.begin(), {"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"});
    return testsupport::RunProgram(args, {"TZ=UTC", "QUORVANE_REGISTRY_DIR=" + registryDir});
}

inline testsupport::ProgramRun Compare(std::vector<std::string> args)
{
    return CompareWithSettings("/nonexistent/registry", std::move(args));
}

inline testsupport::ProgramRun CompareAsNobody(std::vector<std::string> args)
{
    return CompareWithSettings("/nonexistent/registry", std::move(args), true);
}
