/*
 * Renders short sounds into sample buffers and judges them by measurement, not by stored reference
 * audio. Recipes built by one helper go through the synthesiser, and level, peak, zero crossings
 * or the strength of a single frequency are read from windows placed clear of the onset and the
 * release. The mixer tests then use interleaved stereo blocks, where state such as voices, fades
 * and ducking carries over from one Render call to the next, so the order of calls matters. The
 * last tests cover reading recipes and tunes from JSON, and the device-facing path that drops
 * sounds until it is started.
 */
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/SoundBank.h"
#include "engine/audio/Synth.h"

namespace {

using engine::Mixer;
using engine::SoundBank;
using engine::SoundRecipe;
using engine::SynthLayer;
using engine::Wave;

constexpr float kRate = 48000.0f;

// Root mean square over [from, to). The end is clamped to the buffer, so the default SIZE_MAX
// means "to the last sample", and an empty range gives 0 instead of dividing by zero. The sum is
// kept in double because tens of thousands of small squares would lose digits in a float.
float Rms(const std::vector<float>& s, std::size_t from = 0, std::size_t to = SIZE_MAX) {
    to = std::min(to, s.size());
    double sum = 0.0;
    for (std::size_t i = from; i < to; ++i) {
        sum += static_cast<double>(s[i]) * s[i];
    }
    return to > from ? static_cast<float>(std::sqrt(sum / static_cast<double>(to - from))) : 0.0f;
}

float Peak(const std::vector<float>& s) {
    float peak = 0.0f;
    for (const float v : s) {
        peak = std::max(peak, std::fabs(v));
    }
    return peak;
}

// Rising zero crossings per second over [from, to).
float Frequency(const std::vector<float>& s, std::size_t from, std::size_t to) {
    int crossings = 0;
    for (std::size_t i = from + 1; i < to; ++i) {
        // Strictly below zero, then at or above it: a run of zero samples counts once, and the
        // falling half of the wave not at all.
        crossings += s[i - 1] < 0.0f && s[i] >= 0.0f ? 1 : 0;
    }
    // The resolution is one crossing per window. Over 14400 samples (0.3 s) one crossing is worth
    // 3.3 Hz, which is why the callers allow 5 Hz there and more on shorter windows.
    return static_cast<float>(crossings) * kRate / static_cast<float>(to - from);
}

// One-layer recipe with near-instant onset, full sustain and a 0.01 s release, so the level is
// flat for almost the whole hold and the tests can compare it with textbook values. The release
// follows the hold: the default 0.5 s tone lasts 0.51 s.
SoundRecipe Tone(Wave wave, float frequency, float hold = 0.5f) {
    SynthLayer layer;
    layer.wave = wave;
    layer.frequency = frequency;
    layer.hold = hold;
    layer.envelope = {0.001f, 0.001f, 1.0f, 0.01f};
    layer.gain = 0.5f;
    SoundRecipe recipe;
    recipe.layers.push_back(layer);
    return recipe;
}

TEST(SynthTest, EveryWaveHasItsLengthLevelAndPitch) {
    struct Case {
        Wave wave;
        float frequency;
        float rms;  // of a full-scale wave, times the layer's gain of 0.5
    };
    // The RMS of a full-scale wave is 1/sqrt(2) for a sine, 1/sqrt(3) for a triangle or saw and 1
    // for a square. Each case has its own frequency, which also identifies it in the failure
    // trace.
    const Case cases[] = {
        {Wave::Sine, 440.0f, 0.5f / std::sqrt(2.0f)},
        {Wave::Triangle, 330.0f, 0.5f / std::sqrt(3.0f)},
        {Wave::Square, 220.0f, 0.5f},
        {Wave::Saw, 550.0f, 0.5f / std::sqrt(3.0f)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frequency);
        const std::vector<float> s = engine::RenderRecipe(Tone(c.wave, c.frequency), kRate);
        // Hold 0.5 s plus release 0.01 s is 24480 samples; adding 0.5 before the cast rounds to
        // nearest instead of cutting off.
        EXPECT_EQ(s.size(), static_cast<std::size_t>(0.51f * kRate + 0.5f));
        // Samples 4800 to 19200 are 0.1 s to 0.4 s, after the onset and before the release begins
        // at 24000.
        EXPECT_NEAR(Rms(s, 4800, 19200), c.rms, 0.02f);
        EXPECT_NEAR(Frequency(s, 4800, 19200), c.frequency, 5.0f);
        // Released to silence at the end: no click.
        EXPECT_LT(std::fabs(s.back()), 0.01f);
    }
}

TEST(SynthTest, PitchMultipliesAndSlidesArriveExponentially) {
    const SoundRecipe tone = Tone(Wave::Sine, 400.0f);
    // The last argument multiplies the recipe's frequency: 400 Hz times 1.5 gives 600 Hz.
    const std::vector<float> up = engine::RenderRecipe(tone, kRate, 1.5f);
    EXPECT_NEAR(Frequency(up, 4800, 19200), 600.0f, 5.0f);

    // The hold outlasts the 0.5 s slide, which leaves a steady stretch at the target pitch to
    // measure.
    SoundRecipe slide = Tone(Wave::Sine, 200.0f, 1.0f);
    slide.layers[0].slideTo = 800.0f;
    slide.layers[0].slideTime = 0.5f;
    const std::vector<float> s = engine::RenderRecipe(slide, kRate);
    // Halfway through an exponential slide from 200 to 800 Hz: 400 Hz; after it, 800 Hz.
    EXPECT_NEAR(Frequency(s, 10800, 13200), 400.0f, 25.0f);
    // This window runs from 0.6 s to 0.9 s, past the slide. The one before it is centred on 0.25
    // s, where a linear slide would already be at 500 Hz and fail the 25 Hz tolerance.
    EXPECT_NEAR(Frequency(s, 28800, 43200), 800.0f, 5.0f);
}

// The amplitude of the component at frequency over [from, from + n) (Goertzel).
float Amplitude(const std::vector<float>& s, std::size_t from, std::size_t n, float frequency) {
    // Phase step in radians per sample.
    const double w = 2.0 * 3.14159265358979 * frequency / kRate;
    double a = 0.0;
    double b = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        const double next = s[from + i] + 2.0 * std::cos(w) * a - b;
        b = a;
        a = next;
    }
    // Rounding can push the power of an absent component just below zero, so it is clamped before
    // the square root, which would otherwise give NaN. The factor 2/n scales the result so that a
    // sine of amplitude A on a whole bin reads as A.
    const double power = a * a + b * b - 2.0 * std::cos(w) * a * b;
    return static_cast<float>(2.0 * std::sqrt(std::max(0.0, power)) / static_cast<double>(n));
}

TEST(SynthTest, BandLimitedSquareKeepsAliasesDownAndFiltersCut) {
    // A 3150 Hz square's 11th harmonic (34650 Hz) folds back to 13350 Hz at 48 kHz, where no
    // harmonic of its own lies. Naive, that alias is as strong as the harmonic would be.
    constexpr float kF = 3150.0f;
    constexpr float kAlias = 48000.0f - 11.0f * kF;
    // Bins are 48000 / 9600 = 5 Hz wide, so 3150 Hz is bin 630 and 13350 Hz is bin 2670. Off a
    // whole bin, the strong fundamental would leak into the alias reading.
    constexpr std::size_t kN = 9600;  // both frequencies fall on whole bins
    const std::vector<float> square = engine::RenderRecipe(Tone(Wave::Square, kF), kRate);
    std::vector<float> naive(square.size());
    for (std::size_t i = 0; i < naive.size(); ++i) {
        // The phase within the period, 0 to 1, picks the sign directly, with no smoothing at the
        // jumps; this is the aliasing reference.
        naive[i] = std::fmod(kF * static_cast<float>(i) / kRate, 1.0f) < 0.5f ? 0.5f : -0.5f;
    }
    // The fundamental of a square wave is 4/pi times its amplitude, here about 0.637.
    EXPECT_NEAR(Amplitude(square, 4800, kN, kF), 0.5f * 4.0f / 3.14159f, 0.05f);
    const float naiveAlias = Amplitude(naive, 4800, kN, kAlias);
    // Shows that the reference really contains the alias (about 0.637 / 11 = 0.058); without it
    // the comparison below could pass or fail on mere noise.
    EXPECT_GT(naiveAlias, 0.03f);
    EXPECT_LT(Amplitude(square, 4800, kN, kAlias), naiveAlias * 0.5f);

    // Noise through a low-pass at 500 Hz keeps far less of its level than open noise; a
    // high-pass at 5 kHz takes a 200 Hz tone nearly away.
    SoundRecipe noise = Tone(Wave::Noise, 0.0f);
    const float open = Rms(engine::RenderRecipe(noise, kRate), 4800, 19200);
    noise.layers[0].lowpass = 500.0f;
    const float low = Rms(engine::RenderRecipe(noise, kRate), 4800, 19200);
    EXPECT_NEAR(open, 0.5f / std::sqrt(3.0f), 0.02f);
    // An ideal cut at 500 Hz out of 24000 Hz would keep sqrt(500 / 24000), about 0.14 of the
    // level; the bound of 0.25 leaves room for a gradual slope.
    EXPECT_LT(low, open * 0.25f);
    SoundRecipe hum = Tone(Wave::Sine, 200.0f);
    hum.layers[0].highpass = 5000.0f;
    // A first-order high-pass would leave about 0.354 * 200 / 5000 = 0.014, so this bound asks for
    // a steeper filter.
    EXPECT_LT(Rms(engine::RenderRecipe(hum, kRate), 4800, 19200), 0.01f);
}

// The timeline in samples: silence to 4800, hold to 19200, release to 28800. The onset and decay
// times fall inside the hold, so they do not add to the length of 0.1 + 0.3 + 0.2 = 0.6 s.
TEST(SynthTest, EnvelopeAndDelayShapeTheLevel) {
    SoundRecipe recipe = Tone(Wave::Square, 300.0f, 0.3f);
    recipe.layers[0].delay = 0.1f;
    recipe.layers[0].envelope = {0.05f, 0.05f, 0.5f, 0.2f};
    const std::vector<float> s = engine::RenderRecipe(recipe, kRate);
    EXPECT_EQ(s.size(), static_cast<std::size_t>(0.6f * kRate + 0.5f));
    EXPECT_EQ(Peak(std::vector<float>(s.begin(), s.begin() + 4800)), 0.0f);  // the delay
    EXPECT_NEAR(Rms(s, 12000, 19200), 0.25f, 0.02f);                         // sustain 0.5
    // Compares the last 0.05 s of the release with its first 0.05 s.
    EXPECT_LT(Rms(s, 26400, 28800), Rms(s, 19200, 21600) * 0.5f);            // releasing
}

TEST(MixerTest, ManyVoicesNeverClipAndTheVoiceLimitHolds) {
    Mixer mixer(kRate, 4);
    const auto loud = std::make_shared<const SoundRecipe>(Tone(Wave::Square, 110.0f, 1.0f));
    for (int i = 0; i < 40; ++i) {
        mixer.Play(loud, 1.0f + 0.01f * static_cast<float>(i), 2.0f);
    }
    // Checked before any Render call: the limit applies as soon as Play returns.
    EXPECT_EQ(mixer.ActiveVoices(), 4);
    // Render counts frames, and a frame is two floats (left, right), so the buffer holds twice the
    // frame count.
    std::vector<float> out(2 * 24000);
    mixer.Render(out.data(), 24000);
    EXPECT_LT(Peak(out), 1.0f);
    // A lower bound as well, so a limiter that simply muted the mix would fail.
    EXPECT_GT(Rms(out), 0.5f);
    EXPECT_EQ(mixer.ActiveVoices(), 4);

    // A fifth sound takes the oldest voice's place: the limit holds, the newest plays.
    const auto late = std::make_shared<const SoundRecipe>(Tone(Wave::Sine, 880.0f, 0.05f));
    mixer.Play(late);
    EXPECT_EQ(mixer.ActiveVoices(), 4);
    // Once everything ends the mix is silent.
    std::vector<float> rest(2 * 48000);
    // The loud voices last 1.01 s and have already run for 0.5 s, so one more second outlasts them
    // and the late sound.
    mixer.Render(rest.data(), 48000);
    EXPECT_EQ(mixer.ActiveVoices(), 0);
    EXPECT_EQ(Peak(std::vector<float>(rest.end() - 1000, rest.end())), 0.0f);
}

TEST(MixerTest, SoftLimitIsIdentityBelowTheKneeAndBelowOneAbove) {
    // Below the knee at 0.7 the samples must pass through bit for bit, hence exact equality.
    for (const float x : {0.0f, 0.3f, -0.69f}) {
        EXPECT_EQ(engine::SoftLimit(x), x);
    }
    // Starting from the knee itself also checks that the curve does not drop where the two parts
    // meet. Later values may be equal, since large inputs crowd together just under 1.
    float previous = engine::SoftLimit(0.7f);
    for (const float x : {0.8f, 1.0f, 2.0f, 10.0f, 1000.0f}) {
        const float y = engine::SoftLimit(x);
        EXPECT_GE(y, previous);
        EXPECT_LT(y, 1.0f);
        EXPECT_EQ(engine::SoftLimit(-x), -y);
        previous = y;
    }
}

// A tune of two equal steps of 0.25 s, so it loops every half second. The instrument's base
// frequency is 1 Hz, which makes the note's frequency the sounding pitch: note 69 gives 440 Hz.
// Each note sounds for 0.21 s, leaving a short gap before the next step.
std::shared_ptr<const engine::Tune> OneNoteTune(int note) {
    auto tune = std::make_shared<engine::Tune>();
    engine::TuneTrack track;
    auto instrument = Tone(Wave::Sine, 1.0f, 0.2f);
    track.instrument = std::make_shared<const SoundRecipe>(instrument);
    track.notes = {note, note};
    tune->tracks.push_back(track);
    tune->stepsPerSecond = 4.0f;
    tune->gain = 0.8f;
    return tune;
}

TEST(MixerTest, MusicLoopsCrossFadesAndDucksUnderEffects) {
    Mixer mixer(kRate);
    mixer.PlayMusic(OneNoteTune(69), 0.1f);  // A4
    std::vector<float> out(2 * 48000);
    mixer.Render(out.data(), 48000);
    std::vector<float> left(48000);
    for (std::size_t i = 0; i < left.size(); ++i) {
        left[i] = out[2 * i];
    }
    // It keeps playing past its two steps (half a second): it loops.
    EXPECT_GT(Rms(left, 36000, 42000), 0.05f);
    // The window starts with the step at 0.5 s and ends at 0.7 s, inside that note's 0.21 s, so no
    // gap lowers the count.
    EXPECT_NEAR(Frequency(left, 24000, 33600), 440.0f, 10.0f);

    // Cross-fade to E5: after the fade only the new tune's pitch is heard.
    mixer.PlayMusic(OneNoteTune(76), 0.1f);
    mixer.Render(out.data(), 48000);
    for (std::size_t i = 0; i < left.size(); ++i) {
        left[i] = out[2 * i];
    }
    EXPECT_NEAR(Frequency(left, 24000, 33600), engine::NoteFrequency(76.0f), 10.0f);

    // An effect ducks the music, which comes back once the effect ends.
    EXPECT_EQ(mixer.Duck(), 1.0f);
    mixer.Play(std::make_shared<const SoundRecipe>(Tone(Wave::Sine, 2000.0f, 0.2f)));
    mixer.Render(out.data(), 4800);
    // After 0.1 s the 0.2 s effect is still sounding, and the duck must have settled exactly on
    // its level, not merely be near it.
    EXPECT_EQ(mixer.Duck(), Mixer::kDuckLevel);
    mixer.Render(out.data(), 48000);
    EXPECT_EQ(mixer.Duck(), 1.0f);

    // Music off: silence (after its short ramp).
    mixer.SetMusicOn(false);
    std::vector<float> quiet(2 * 4800);
    mixer.Render(quiet.data(), 4800);
    // Overwrites the first block, which contains the ramp; only this second one has to be exactly
    // silent.
    mixer.Render(quiet.data(), 4800);
    EXPECT_EQ(Peak(quiet), 0.0f);
}

TEST(SoundBankTest, ReadsRecipesAndTunesAndReportsWhatItCannot) {
    const std::string text = R"({
      "sounds": {
        "blip": { "gain": 0.8, "layers": [ { "wave": "square", "frequency": 880, "hold": 0.05,
                                             "slideTo": 1760, "slideTime": 0.05, "lowpass": 6000 } ] },
        "bad": { "layers": [ { "wave": "organ" } ] },
        "half": { "layers": [ { "wave": "sine", "frequency": -5, "hold": 0.1 } ] }
      },
      "music": {
        "lobby": { "stepsPerSecond": 6, "tracks": [
          { "instrument": { "layers": [ { "wave": "triangle" } ] }, "notes": "C4 . E4 Q9 Bb3" } ] }
      }
    })";
    std::vector<std::string> problems;
    const SoundBank bank = SoundBank::Parse(text, problems);
    ASSERT_NE(bank.Sound("blip"), nullptr);
    EXPECT_EQ(bank.Sound("blip")->layers[0].wave, Wave::Square);
    EXPECT_EQ(bank.Sound("blip")->layers[0].slideTo, 1760.0f);
    // An unknown wave loses the whole sound, whereas a bad number loses only that value.
    EXPECT_EQ(bank.Sound("bad"), nullptr);
    // A bad number keeps its default; the layer still plays.
    ASSERT_NE(bank.Sound("half"), nullptr);
    EXPECT_EQ(bank.Sound("half")->layers[0].frequency, 440.0f);
    const auto tune = bank.Music("lobby");
    ASSERT_NE(tune, nullptr);
    EXPECT_EQ(tune->stepsPerSecond, 6.0f);
    // The unreadable "Q9" becomes a rest instead of being left out, so Bb3 stays on the fifth step
    // and the track keeps its timing.
    const std::vector<int> notes = {60, engine::TuneTrack::kRest, 64, engine::TuneTrack::kRest, 58};
    EXPECT_EQ(tune->tracks[0].notes, notes);
    // An instrument without a frequency gets 1, not the 440 used for a plain sound, so that the
    // notes alone set the pitch.
    EXPECT_EQ(tune->tracks[0].instrument->layers[0].frequency, 1.0f);
    EXPECT_EQ(problems.size(), 4u) << ::testing::PrintToString(problems);

    for (const char* broken : {"", "[1,2]", "{\"sounds\": 3}", "{not json"}) {
        // Messages left from the previous input would let the check below pass without a new
        // report.
        problems.clear();
        const SoundBank empty = SoundBank::Parse(broken, problems);
        EXPECT_TRUE(empty.SoundNames().empty());
        EXPECT_FALSE(problems.empty()) << broken;
    }
}

// A note number is 12 * (octave + 1) plus the semitone above C: C#5 is 72 + 1 = 73 and Eb3 is 48 +
// 3 = 51. Failure is -1; the letter must be upper case, and the octave is required and a single
// digit.
TEST(SoundBankTest, NoteNames) {
    const std::pair<const char*, int> cases[] = {
        {"A4", 69}, {"C4", 60}, {"C#5", 73}, {"Eb3", 51}, {"B0", 23},
        {"H4", -1}, {"C", -1},  {"C#", -1},  {"C44", -1}, {"c4", -1},
    };
    for (const auto& [name, note] : cases) {
        EXPECT_EQ(engine::ParseNoteName(name), note) << name;
    }
}

TEST(AudioTest, SilentUntilStartedThenPlaysWhatTheGameAsksWithinOneBuffer) {
    std::vector<std::string> problems;
    engine::Audio audio;
    audio.SetBank(SoundBank::Parse(
        R"({"sounds": {"tick": {"layers": [{"wave": "sine", "frequency": 1000, "hold": 0.1}]}}})",
        problems));
    // Filled with ones, so the silence check proves that Render writes zeros even before Start.
    std::vector<float> out(2 * 512, 1.0f);
    audio.Play("tick");  // not live: dropped
    audio.Render(out.data(), 512);
    EXPECT_EQ(Peak(out), 0.0f);

    audio.Start({48000, 512});
    audio.Render(out.data(), 512);
    EXPECT_EQ(Peak(out), 0.0f);  // the earlier call is not replayed
    audio.Play("tick");
    audio.Play("no-such-sound");
    audio.Render(out.data(), 512);
    EXPECT_GT(Rms(out), 0.05f);
    // One sound counted: neither the call made before Start nor the unknown name adds to it.
    EXPECT_EQ(audio.Latency().sounds, 1);

    // Effects off: the call is dropped before it reaches the device.
    audio.SetEffectsOn(false);
    audio.Play("tick");
    // Twenty blocks are 10240 frames, about 0.21 s, enough for the 0.1 s tick already playing to
    // run out.
    for (int i = 0; i < 20; ++i) {
        audio.Render(out.data(), 512);
    }
    EXPECT_EQ(audio.Latency().sounds, 1);
    EXPECT_EQ(Peak(out), 0.0f);
}

}  // namespace
