#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/Synth.h"

namespace engine {

// Mixes the effect voices and up to two tunes (the one fading in and the one fading out)
// into interleaved stereo. Pure: no threads, no device, no allocation while rendering; the
// Audio service drives one from the device's thread, tests drive one directly.
//
// - At most maxVoices effects sound at once; one more takes the place of the oldest.
// - Music is ducked while any effect sounds, so effects stand out.
// - Switching effects or music off or on ramps over a few milliseconds (no clicks).
// - The sum passes a soft limiter: however many voices play, no sample reaches full scale.
class Mixer {
public:
    static constexpr int kDefaultVoices = 16;
    static constexpr int kMusicVoices = 8;
    static constexpr float kDefaultFade = 1.5f;
    // The music's level while effects sound.
    static constexpr float kDuckLevel = 0.45f;
    // Below this the output is untouched; above it, bent smoothly toward (never to) 1.
    static constexpr float kLimiterKnee = 0.7f;

    explicit Mixer(float sampleRate, int maxVoices = kDefaultVoices);

    void Play(std::shared_ptr<const SoundRecipe> recipe, float pitch = 1.0f, float gain = 1.0f);
    // Cross-fades to the tune; the tune already playing keeps playing; null fades the music out.
    void PlayMusic(std::shared_ptr<const Tune> tune, float fadeSeconds = kDefaultFade);
    void SetEffectsOn(bool on) { effectsTarget_ = on ? 1.0f : 0.0f; }
    void SetMusicOn(bool on) { musicTarget_ = on ? 1.0f : 0.0f; }

    void Render(float* stereo, int frames);

    int ActiveVoices() const;
    int MaxVoices() const { return static_cast<int>(voices_.size()); }
    float SampleRate() const { return sampleRate_; }
    // The music's current duck gain (1: not ducked).
    float Duck() const { return duck_; }

private:
    static constexpr int kBlock = 256;

    struct TunePlayer {
        std::shared_ptr<const Tune> tune;
        std::int64_t sample = 0;
        std::int64_t samplesPerStep = 1;
        int step = 0;
        float gain = 0.0f;
        float target = 0.0f;
        float fadePerSample = 0.0f;
        std::array<Voice, kMusicVoices> voices;
        int nextVoice = 0;
    };

    void RenderBlock(float* stereo, int frames);
    void RenderTune(TunePlayer& player, float* mono, int frames);
    void StartStep(TunePlayer& player);

    float sampleRate_;
    std::vector<Voice> voices_;
    std::array<TunePlayer, 2> tunes_;
    std::uint32_t seed_ = 1;
    float effects_ = 1.0f;
    float effectsTarget_ = 1.0f;
    float music_ = 1.0f;
    float musicTarget_ = 1.0f;
    float duck_ = 1.0f;
    std::array<float, kBlock> fx_{};
    std::array<float, kBlock> musicBus_{};
    std::array<float, kBlock> tuneBus_{};
};

// The limiter's curve: identity up to the knee, then a smooth bend that stays below 1.
float SoftLimit(float x);

}  // namespace engine
