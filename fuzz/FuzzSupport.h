// Shared set-up of the fuzz targets: quiet logs, the asset folders, and a check that stops the
// run with a message when an invariant breaks.
#pragma once

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/Log.h"
#include "platform/Resources.h"

namespace crumble::fuzz {

// Once per process: no log echo (a fuzzer runs millions of inputs) and the built assets first.
inline void SetUpOnce() {
    static const bool done = [] {
        Log::SetEcho(false);
        Resources::SetRoots({CRUMBLE_BUILD_ASSETS_DIR, CRUMBLE_ASSETS_DIR});
        return true;
    }();
    (void)done;
}

// A fresh folder under the system's temporary folder ("crumble-fuzz-NAME-XXXXXX"), one a call;
// a target keeps one in a static and writes its inputs there.
inline std::filesystem::path MakeTempFolder(const std::string& name) {
    std::string pattern = (std::filesystem::temp_directory_path() / ("crumble-fuzz-" + name + "-XXXXXX")).string();
    if (!::mkdtemp(pattern.data())) std::abort();
    return std::filesystem::path(pattern);
}

// A broken invariant is a finding: say which and abort, so the fuzzer keeps the input.
[[noreturn]] inline void Broken(const std::string& what) {
    std::fprintf(stderr, "invariant broken: %s\n", what.c_str());
    std::abort();
}

inline void Require(bool ok, const std::string& what) {
    if (!ok) Broken(what);
}

}  // namespace crumble::fuzz
