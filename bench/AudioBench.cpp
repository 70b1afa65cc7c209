#include <atomic>
#include <chrono>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/audio/Audio.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/SoundBank.h"
#include "engine/audio/Synth.h"

// How long an effect waits, from the game's call to the device's buffer (BM_EventToDeviceBuffer),
// and one second of the mix with all 16 effect voices sounding and a tune playing, rendered in the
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

// From an event to its sound in the device's buffer. A device thread pulls 512-frame buffers at
// the pace a device plays them (as SDL's disk driver does: a buffer, then a buffer's time of
// sleep); the game thread asks for one effect per 60 Hz frame, at a moment of the frame that
// drifts against the buffers. The counters are the wait of the game's call on the mixer's queue
// (mean and most, ms) and one buffer; a sound is heard after that wait and the buffer ahead of
// it in the device (buffer_ms more). A call waits for the next buffer, half a buffer on average:
// the run fails if the mean is over one buffer (the most also holds the device thread's late
// wake-ups on a busy machine).
void BM_EventToDeviceBuffer(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    std::vector<std::string> problems;
    engine::Audio audio;
    audio.SetBank(engine::SoundBank::Parse(
        R"({"sounds": {"tick": {"layers": [{"wave": "sine", "frequency": 1000, "hold": 0.02}]}}})",
        problems));
    audio.Start({static_cast<int>(kRate), kBuffer});
    const auto period = std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>(kBuffer / static_cast<double>(kRate)));
    std::atomic<bool> running{true};
    std::thread device([&] {
        std::vector<float> buffer(2 * kBuffer);
        Clock::time_point next = Clock::now();
        while (running.load()) {
            audio.Render(buffer.data(), kBuffer);
            next += period;
            std::this_thread::sleep_until(next);
        }
    });
    const auto frame = std::chrono::microseconds(16667);
    Clock::time_point next = Clock::now();
    for (auto _ : state) {
        audio.Play("tick");
        next += frame;
        std::this_thread::sleep_until(next);
    }
    running = false;
    device.join();
    const engine::AudioLatency latency = audio.Latency();
    state.counters["mean_ms"] = latency.meanMs;
    state.counters["max_ms"] = latency.maxMs;
    state.counters["buffer_ms"] = latency.bufferMs;
    if (latency.sounds != static_cast<int>(state.iterations()) ||
        latency.meanMs > latency.bufferMs) {
        state.SkipWithError("effects waited more than one device buffer on average");
    }
}
BENCHMARK(BM_EventToDeviceBuffer)->Iterations(120)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
