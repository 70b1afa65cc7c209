// The game's sound as a player would hear it, on SDL's disk driver under a virtual display:
// the device writes the mix to a file, and the game's trace says on which frame of that stream
// each effect started.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/e2e/GameRunFixture.h"

namespace {

namespace fs = std::filesystem;

using e2e::ReadFile;
using e2e::WriteFile;

// In developer mode from a fresh store: ten presses of the space key (200 experience each) fill
// the bar; onto the orb line toward the level-up platform (ahead left), where it levels up; then
// coins from the plus key, and over to the shop (ahead right), which sells pets.
const char* kSoundScript =
    "20 key space\n22 key space\n24 key space\n26 key space\n28 key space\n"
    "30 key space\n32 key space\n34 key space\n36 key space\n38 key space\n"
    "50 down 360 640\n"
    "52 move 300 744\n"
    "170 up\n"
    "260 key plus\n262 key plus\n264 key plus\n266 key plus\n"
    "300 down 360 640\n"
    "302 move 480 640\n"
    "400 up\n"
    "700 quit\n";

struct Trace {
    int rate = 0;
    std::multimap<std::string, std::int64_t> starts;
};

Trace ReadTrace(const fs::path& path) {
    Trace trace;
    std::ifstream file(path);
    std::string word;
    file >> word >> trace.rate;
    std::int64_t frame = 0;
    while (file >> frame >> word) {
        trace.starts.emplace(word, frame);
    }
    return trace;
}

// The left channel of the written stereo floats.
std::vector<float> ReadMix(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::vector<float> mix;
    float frame[2];
    while (file.read(reinterpret_cast<char*>(frame), sizeof frame)) {
        mix.push_back(frame[0]);
    }
    return mix;
}

float Rms(const std::vector<float>& mix, std::int64_t from, std::int64_t frames) {
    from = std::clamp<std::int64_t>(from, 0, static_cast<std::int64_t>(mix.size()));
    const std::int64_t to = std::min<std::int64_t>(from + frames, mix.size());
    double sum = 0.0;
    for (std::int64_t i = from; i < to; ++i) {
        sum += static_cast<double>(mix[i]) * mix[i];
    }
    return to > from ? static_cast<float>(std::sqrt(sum / static_cast<double>(to - from))) : 0.0f;
}

class SoundRunTest : public e2e::GameRunFixture {
protected:
    void SetUp() override {
        GameRunFixture::SetUp();
        if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0) {
            GTEST_SKIP() << "xvfb-run is not installed";
        }
        WriteFile(dir / "play.txt", kSoundScript);
    }
    // The same script headless: the store a silent run must leave.
    std::string HeadlessStore() {
        EXPECT_EQ(Run("--headless --debug --frames 2000 --script " + Path("play.txt") +
                      " --data-dir " + Path("headless") + " --dump-prefs " + Path("headless.json")),
                  0)
            << Output();
        return ReadFile(dir / "headless.json");
    }
    // A windowed run of the script on the given audio driver.
    int PlayWindowed(const std::string& driver, const std::string& args, const char* data) {
        const std::string env = "env SDL_AUDIODRIVER=" + driver +
                                " SDL_DISKAUDIOFILE=" + Path("mix.raw") +
                                " ZW_AUDIO_TRACE=" + Path("trace.txt") + " ";
        return Run("--debug --frames 2000 --script " + Path("play.txt") + " --data-dir " +
                       Path(data) + " --dump-prefs " + Path(std::string(data) + ".json") + " " +
                       args,
                   env + "xvfb-run -a -s '-screen 0 720x1280x24'");
    }
};

TEST_F(SoundRunTest, EachEffectIsHeardAtItsMomentWithTheMusicBetween) {
    ASSERT_EQ(PlayWindowed("disk", "", "data"), 0) << Output();
    const Trace trace = ReadTrace(dir / "trace.txt");
    ASSERT_GT(trace.rate, 0) << Output();
    const std::vector<float> mix = ReadMix(dir / "mix.raw");
    const std::int64_t window = trace.rate / 20;  // 50 ms

    // Where no effect started in the second before: the music alone.
    std::vector<std::int64_t> quiet;
    for (std::int64_t at = trace.rate; at + window < static_cast<std::int64_t>(mix.size());
         at += window) {
        const bool effect = std::any_of(trace.starts.begin(), trace.starts.end(), [&](auto& s) {
            return s.second <= at + window && s.second > at - trace.rate;
        });
        if (!effect) {
            quiet.push_back(at);
        }
    }
    ASSERT_GT(quiet.size(), 10u) << "the run leaves stretches without effects";
    std::vector<float> musicLevels;
    for (const std::int64_t at : quiet) {
        musicLevels.push_back(Rms(mix, at, window));
    }
    std::sort(musicLevels.begin(), musicLevels.end());
    const float music = musicLevels[musicLevels.size() / 2];
    EXPECT_GT(music, 0.005f) << "music plays between the effects";

    for (const char* sound : {"orb", "xp_full", "level_up", "purchase"}) {
        SCOPED_TRACE(sound);
        const auto it = trace.starts.find(sound);
        ASSERT_NE(it, trace.starts.end()) << ReadFile(dir / "trace.txt");
        // Louder than the music in the moment it starts, quieter before (unless another effect
        // was just then sounding).
        EXPECT_GT(Rms(mix, it->second, window), 1.5f * music);
    }
    const float peak = *std::max_element(
        mix.begin(), mix.end(), [](float a, float b) { return std::fabs(a) < std::fabs(b); });
    EXPECT_LT(std::fabs(peak), 1.0f);
}

TEST_F(SoundRunTest, MutedTheRunIsSilentAndPlaysTheSame) {
    ASSERT_EQ(PlayWindowed("disk", "--mute", "muted"), 0) << Output();
    // The device is never opened: nothing is written, nothing traced.
    EXPECT_FALSE(fs::exists(dir / "trace.txt"));
    if (fs::exists(dir / "mix.raw")) {
        const std::vector<float> mix = ReadMix(dir / "mix.raw");
        EXPECT_TRUE(std::all_of(mix.begin(), mix.end(), [](float v) { return v == 0.0f; }));
    }
    const std::string stored = ReadFile(dir / "muted.json");
    EXPECT_EQ(stored, HeadlessStore());
}

TEST_F(SoundRunTest, WithoutASoundDeviceTheGameStartsPlaysAndSaves) {
    ASSERT_EQ(PlayWindowed("no-such-driver", "", "silent"), 0) << Output();
    EXPECT_NE(Output().find("no sound device"), std::string::npos) << Output();
    const std::string stored = ReadFile(dir / "silent.json");
    // It levelled up and bought pets, and saved them.
    EXPECT_NE(stored.find("\"PlayerCurrentLevel\":2"), std::string::npos) << stored;
    EXPECT_NE(stored.find("Bunny"), std::string::npos) << stored;
    EXPECT_EQ(stored, HeadlessStore());
}

}  // namespace
