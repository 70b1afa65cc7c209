#pragma once

#include "engine/base/Log.h"

// Keeps the log off the terminal while it lives, starting from an empty log; the log speaks
// again when it goes, however the test leaves (an assertion that returns early included).
// Tests read what was logged through engine::Log as usual.
class QuietLog {
public:
    QuietLog() {
        engine::Log::Clear();
        engine::Log::SetEcho(false);
    }
    ~QuietLog() { engine::Log::SetEcho(true); }
    QuietLog(const QuietLog&) = delete;
    QuietLog& operator=(const QuietLog&) = delete;
};
