#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/audio/Mixer.h"
#include "engine/audio/SoundBank.h"
#include "engine/audio/Synth.h"

// One second of the mix with all 16 effect voices sounding and a tune playing, rendered in the
// device's 512-frame buffers: the share of one core it takes (scripts/bench prints it) should
// stay under 1 %. Two loads: every voice a busy three-layer recipe with filters on each layer
// (the worst the bank's format allows short of eight layers), and the game's own bank, each
// voice taking the next effect as its last one ends.

namespace {

constexpr float kRate = 48000.0f;
constexpr int kBuffer = 512;

// A busy effect: two band-limited layers, a noise layer, filters, a slide and vibrato, held
// longer than the benchmark's second so every voice sounds all the way through.
std::shared_ptr<const engine::SoundRecipe> BusyRecipe() {
    auto recipe = std::make_shared<engine::SoundRecipe>();
    engine::SynthLayer saw;
    saw.wave = engine::Wave::Saw;
    saw.frequency = 220.0f;
    saw.slideTo = 440.0f;
    saw.slideTime = 0.5f;
    saw.hold = 100.0f;
    saw.lowpass = 3000.0f;
    engine::SynthLayer square = saw;
    square.wave = engine::Wave::Square;
    square.duty = 0.3f;
    square.vibratoRate = 6.0f;
    square.vibratoDepth = 0.3f;
    engine::SynthLayer noise = saw;
    noise.wave = engine::Wave::Noise;
    noise.highpass = 2000.0f;
    recipe->layers = {saw, square, noise};
    recipe->gain = 0.2f;
    return recipe;
}

std::shared_ptr<const engine::Tune> BusyTune() {
    auto tune = std::make_shared<engine::Tune>();
    tune->stepsPerSecond = 8.0f;
    for (int t = 0; t < 2; ++t) {
        engine::TuneTrack track;
        auto instrument = std::make_shared<engine::SoundRecipe>();
        engine::SynthLayer layer;
        layer.wave = t == 0 ? engine::Wave::Triangle : engine::Wave::Square;
        layer.frequency = 1.0f;
        layer.hold = 0.2f;
        instrument->layers = {layer};
        track.instrument = instrument;
        track.notes = {60 + t * 7, 64, 67, 72};
        tune->tracks.push_back(track);
    }
    return tune;
}

void BM_MixSecond16Voices(benchmark::State& state) {
    engine::Mixer mixer(kRate, engine::Mixer::kDefaultVoices);
    const auto recipe = BusyRecipe();
    for (int i = 0; i < engine::Mixer::kDefaultVoices; ++i) {
        mixer.Play(recipe, 1.0f + 0.03f * static_cast<float>(i));
    }
    mixer.PlayMusic(BusyTune(), 0.01f);
    std::vector<float> buffer(2 * kBuffer);
    for (auto _ : state) {
        for (int done = 0; done < static_cast<int>(kRate); done += kBuffer) {
            mixer.Render(buffer.data(), kBuffer);
        }
        benchmark::DoNotOptimize(buffer.data());
        benchmark::ClobberMemory();
    }
    if (mixer.ActiveVoices() != engine::Mixer::kDefaultVoices) {
        state.SkipWithError("voices ended during the benchmark");
    }
}
BENCHMARK(BM_MixSecond16Voices);

void BM_MixSecond16BankVoices(benchmark::State& state) {
    std::ifstream file(std::string(ZW_SOURCE_DIR) + "/content/data/sounds.json");
    std::stringstream text;
    text << file.rdbuf();
    std::vector<std::string> problems;
    const engine::SoundBank bank = engine::SoundBank::Parse(text.str(), problems);
    const std::vector<std::string> names = bank.SoundNames();
    if (names.empty() || !problems.empty()) {
        state.SkipWithError("content/data/sounds.json did not load");
        return;
    }
    engine::Mixer mixer(kRate, engine::Mixer::kDefaultVoices);
    mixer.PlayMusic(bank.Music("Lobby"), 0.01f);
    std::vector<float> buffer(2 * kBuffer);
    std::size_t next = 0;
    for (auto _ : state) {
        for (int done = 0; done < static_cast<int>(kRate); done += kBuffer) {
            while (mixer.ActiveVoices() < engine::Mixer::kDefaultVoices) {
                mixer.Play(bank.Sound(names[next++ % names.size()]));
            }
            mixer.Render(buffer.data(), kBuffer);
        }
        benchmark::DoNotOptimize(buffer.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_MixSecond16BankVoices);

}  // namespace
