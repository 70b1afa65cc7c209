/*
 * Turns snapshots of a run into CSV lines and writes them to one file. Open truncates the file and
 * puts the header down, Sample and Moment append rows built by Row, and Close reports lost writes.
 * Rows sent before Open or after Close are dropped.
 */
#include "autopilot/BalanceLog.h"

#include <cstdio>

#include "engine/base/Log.h"

namespace autopilot {

bool BalanceLog::Open(const std::string& path) {
    path_ = path;
    file_.open(path, std::ios::binary | std::ios::trunc);
    if (!file_) {
        engine::Log::Error("autopilot: could not write '" + path + "'");
        return false;
    }
    file_ << kHeader << "\n";
    return true;
}

std::string BalanceLog::Row(const char* kind, const State& s, const std::string& event,
                            const std::string& detail) {
    char numbers[256];
    std::snprintf(numbers, sizeof numbers, "%.2f", s.time);
    std::string row = std::string(kind) + "," + numbers + "," + s.area;
    std::snprintf(numbers, sizeof numbers, ",%lld,%d,%.1f,%.3f,%d,%d,%d,%lld,%lld,%lld,", s.coins,
                  s.level, static_cast<double>(s.experience), static_cast<double>(s.speed), s.pets,
                  s.active, s.income, s.spent, s.earned, s.orbCoins);
    // An empty event and detail still leave their commas, so a sample row ends in ",," and keeps
    // the header's 15 columns.
    return row + numbers + event + "," + detail;
}

void BalanceLog::Sample(const State& state) {
    if (file_.is_open()) {
        file_ << Row("sample", state, "", "") << "\n";
    }
}

void BalanceLog::Moment(const State& state, const std::string& event, const std::string& detail) {
    if (file_.is_open()) {
        file_ << Row("moment", state, event, detail) << "\n";
    }
}

bool BalanceLog::Close() {
    if (!file_.is_open()) {
        return true;
    }
    file_.close();
    // A failed write leaves its flag set, so this catches earlier rows as well as the last flush.
    if (file_.fail()) {
        engine::Log::Error("autopilot: could not write '" + path_ + "'");
        return false;
    }
    return true;
}

}  // namespace autopilot
