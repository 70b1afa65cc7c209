#pragma once

// What the fuzz targets share: a quiet log (kept empty, so a long run does not grow it) and a
// check that stops the run with a message libFuzzer keeps beside the input that broke it.
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "engine/base/Log.h"

namespace fuzz {

inline void Quiet() {
    engine::Log::SetEcho(false);
    engine::Log::Clear();
}

inline void Check(bool holds, std::string_view what) {
    if (!holds) {
        std::fprintf(stderr, "fuzz check failed: %.*s\n", static_cast<int>(what.size()),
                     what.data());
        std::abort();
    }
}

}  // namespace fuzz
