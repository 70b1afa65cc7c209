#pragma once

#include <fstream>
#include <string>

namespace autopilot {

// The autopilot's account of a run, as CSV: one header line, then rows of two kinds, told
// apart by the first column. "sample" rows come every few game seconds; "moment" rows come
// when something happens (event: first_pet, merge, level, world_open, world_enter, new_kind,
// best_pets_active: every active pet is of the best kind the best shop open to it leads to, so
// buying stops paying; detail: the merge's number, the level, the world or the kind). Both
// carry the whole state at that time:
//
//   row,time,area,coins,level,experience,speed,pets,active,income,spent,earned,orb_coins,event,detail
//
// time in game seconds; income: coins a second from the active pets; spent, earned and
// orb_coins: coins spent, coins earned from everything and coins earned from orbs, since the
// start of the run.
class BalanceLog {
public:
    struct State {
        double time = 0.0;
        std::string area;
        long long coins = 0;
        int level = 0;
        float experience = 0.0f;
        float speed = 0.0f;
        int pets = 0;
        int active = 0;
        int income = 0;
        long long spent = 0;
        long long earned = 0;
        long long orbCoins = 0;
    };

    static constexpr const char* kHeader =
        "row,time,area,coins,level,experience,speed,pets,active,income,spent,earned,orb_coins,"
        "event,detail";

    // Writes nothing (and fails nothing) without a path.
    bool Open(const std::string& path);
    bool IsOpen() const { return file_.is_open(); }
    void Sample(const State& state);
    void Moment(const State& state, const std::string& event, const std::string& detail);
    // False when anything could not be written (a full disk shows at the flush).
    bool Close();
    static std::string Row(const char* kind, const State& state, const std::string& event,
                           const std::string& detail);

private:
    std::ofstream file_;
    std::string path_;
};

}  // namespace autopilot
