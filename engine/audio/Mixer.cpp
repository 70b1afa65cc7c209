#include "engine/audio/Mixer.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Seconds for a switch on or off to ramp, and for the duck to close and to open again.
constexpr float kSwitchSeconds = 0.02f;
constexpr float kDuckAttackSeconds = 0.03f;
constexpr float kDuckReleaseSeconds = 0.3f;

float Toward(float value, float target, float step) {
    return value < target ? std::min(target, value + step) : std::max(target, value - step);
}

}  // namespace

float SoftLimit(float x) {
    const float a = std::fabs(x);
    if (a <= Mixer::kLimiterKnee) {
        return x;
    }
    constexpr float room = 1.0f - Mixer::kLimiterKnee;
    const float bent = Mixer::kLimiterKnee + room * std::tanh((a - Mixer::kLimiterKnee) / room);
    return std::copysign(std::min(bent, 0.999f), x);
}

Mixer::Mixer(float sampleRate, int maxVoices)
    : sampleRate_(sampleRate), voices_(static_cast<std::size_t>(std::max(1, maxVoices))) {}

void Mixer::Play(std::shared_ptr<const SoundRecipe> recipe, float pitch, float gain) {
    if (!recipe || effectsTarget_ == 0.0f) {
        return;
    }
    Voice* slot = nullptr;
    for (Voice& v : voices_) {
        if (!v.Active()) {
            slot = &v;
            break;
        }
        if (slot == nullptr || v.Age() > slot->Age()) {
            slot = &v;
        }
    }
    seed_ = seed_ * 1664525u + 1013904223u;
    slot->Start(std::move(recipe), sampleRate_, pitch, gain, seed_);
}

void Mixer::PlayMusic(std::shared_ptr<const Tune> tune, float fadeSeconds) {
    const float fade = 1.0f / std::max(1.0f, fadeSeconds * sampleRate_);
    TunePlayer* current = nullptr;
    for (TunePlayer& p : tunes_) {
        if (p.tune && p.target > 0.0f) {
            current = &p;
        }
    }
    if (current != nullptr && current->tune == tune) {
        return;
    }
    if (current != nullptr) {
        current->target = 0.0f;
        current->fadePerSample = fade;
    }
    if (!tune || tune->LoopSteps() == 0) {
        return;
    }
    // The one not fading in takes the new tune; of two fading out, the quieter.
    TunePlayer* next = tunes_[0].gain <= tunes_[1].gain ? &tunes_[0] : &tunes_[1];
    if (current != nullptr) {
        next = current == &tunes_[0] ? &tunes_[1] : &tunes_[0];
    }
    TunePlayer& player = *next;
    for (Voice& v : player.voices) {
        v.Stop();
    }
    player.tune = std::move(tune);
    player.sample = 0;
    player.step = 0;
    player.samplesPerStep = std::max<std::int64_t>(
        1, static_cast<std::int64_t>(sampleRate_ / std::max(0.1f, player.tune->stepsPerSecond)));
    player.gain = 0.0f;
    player.target = 1.0f;
    player.fadePerSample = fade;
}

int Mixer::ActiveVoices() const {
    return static_cast<int>(
        std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.Active(); }));
}

void Mixer::Render(float* stereo, int frames) {
    while (frames > 0) {
        const int n = std::min(frames, kBlock);
        RenderBlock(stereo, n);
        stereo += 2 * n;
        frames -= n;
    }
}

void Mixer::StartStep(TunePlayer& player) {
    const Tune& tune = *player.tune;
    for (const TuneTrack& track : tune.tracks) {
        if (track.notes.empty() || !track.instrument) {
            continue;
        }
        const int note = track.notes[static_cast<std::size_t>(player.step) % track.notes.size()];
        if (note == TuneTrack::kRest) {
            continue;
        }
        Voice& v = player.voices[static_cast<std::size_t>(player.nextVoice)];
        player.nextVoice = (player.nextVoice + 1) % kMusicVoices;
        seed_ = seed_ * 1664525u + 1013904223u;
        v.Start(track.instrument, sampleRate_, NoteFrequency(static_cast<float>(note)), tune.gain,
                seed_);
    }
}

void Mixer::RenderTune(TunePlayer& player, float* mono, int frames) {
    int done = 0;
    while (done < frames) {
        if (player.sample % player.samplesPerStep == 0) {
            StartStep(player);
            player.step = (player.step + 1) % player.tune->LoopSteps();
        }
        const std::int64_t toStep = player.samplesPerStep - player.sample % player.samplesPerStep;
        const int n = static_cast<int>(std::min<std::int64_t>(frames - done, toStep));
        std::fill_n(tuneBus_.begin(), n, 0.0f);
        for (Voice& v : player.voices) {
            v.AddTo(tuneBus_.data(), n);
        }
        for (int i = 0; i < n; ++i) {
            player.gain = Toward(player.gain, player.target, player.fadePerSample);
            mono[done + i] += tuneBus_[static_cast<std::size_t>(i)] * player.gain;
        }
        player.sample += n;
        done += n;
    }
    if (player.target == 0.0f && player.gain == 0.0f) {
        for (Voice& v : player.voices) {
            v.Stop();
        }
        player.tune.reset();
    }
}

void Mixer::RenderBlock(float* stereo, int frames) {
    std::fill_n(fx_.begin(), frames, 0.0f);
    std::fill_n(musicBus_.begin(), frames, 0.0f);
    bool effectsSound = false;
    for (Voice& v : voices_) {
        effectsSound = v.AddTo(fx_.data(), frames) || effectsSound;
    }
    // Fully off, the music stands still (it goes on from there when switched back on).
    if (music_ > 0.0f || musicTarget_ > 0.0f) {
        for (TunePlayer& p : tunes_) {
            if (p.tune) {
                RenderTune(p, musicBus_.data(), frames);
            }
        }
    }
    const float switchStep = 1.0f / (kSwitchSeconds * sampleRate_);
    const float duckTarget = effectsSound && effects_ > 0.0f ? kDuckLevel : 1.0f;
    const float duckStep =
        (1.0f - kDuckLevel) /
        ((duckTarget < duck_ ? kDuckAttackSeconds : kDuckReleaseSeconds) * sampleRate_);
    for (int i = 0; i < frames; ++i) {
        effects_ = Toward(effects_, effectsTarget_, switchStep);
        music_ = Toward(music_, musicTarget_, switchStep);
        duck_ = Toward(duck_, duckTarget, duckStep);
        const auto at = static_cast<std::size_t>(i);
        const float y = SoftLimit(fx_[at] * effects_ + musicBus_[at] * music_ * duck_);
        stereo[2 * i] = y;
        stereo[2 * i + 1] = y;
    }
}

}  // namespace engine
