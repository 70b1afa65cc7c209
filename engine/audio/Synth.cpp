#include "engine/audio/Synth.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr int kSineTableSize = 2048;

// A sine per sample through std::sin would be most of the mix's cost.
struct SineTable {
    std::array<float, kSineTableSize + 1> values;
    SineTable() {
        for (int i = 0; i <= kSineTableSize; ++i) {
            values[static_cast<std::size_t>(i)] =
                std::sin(2.0f * kPi * static_cast<float>(i) / kSineTableSize);
        }
    }
};

float Sine(float phase) {
    static const SineTable table;
    const float at = phase * kSineTableSize;
    const int i = std::clamp(static_cast<int>(at), 0, kSineTableSize - 1);
    const float f = at - static_cast<float>(i);
    const float a = table.values[static_cast<std::size_t>(i)];
    return a + (table.values[static_cast<std::size_t>(i) + 1] - a) * f;
}

std::int64_t Samples(float seconds, float sampleRate) {
    return static_cast<std::int64_t>(std::max(0.0f, seconds) * sampleRate + 0.5f);
}

// The coefficient of a one-pole filter in its trapezoidal form (stable up to Nyquist).
float OnePole(float cutoff, float sampleRate) {
    if (cutoff <= 0.0f) {
        return 0.0f;
    }
    const float g = std::tan(kPi * std::min(cutoff, sampleRate * 0.49f) / sampleRate);
    return g / (1.0f + g);
}

float LowStep(float x, float a, float& state) {
    const float v = (x - state) * a;
    const float y = v + state;
    state = y + v;
    return y;
}

}  // namespace

float SoundRecipe::LengthSeconds() const {
    float end = 0.0f;
    for (const SynthLayer& layer : layers) {
        end = std::max(end, layer.EndSeconds());
    }
    return end;
}

int Tune::LoopSteps() const {
    std::size_t steps = 0;
    for (const TuneTrack& track : tracks) {
        steps = std::max(steps, track.notes.size());
    }
    return static_cast<int>(steps);
}

float NoteFrequency(float midiNote) {
    return 440.0f * std::exp2((midiNote - 69.0f) / 12.0f);
}

float PolyBlep(float t, float dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0f;
    }
    if (t > 1.0f - dt) {
        t = (t - 1.0f) / dt;
        return t * t + t + t + 1.0f;
    }
    return 0.0f;
}

void LayerVoice::Start(const SynthLayer& layer, float sampleRate, float pitch, std::uint32_t seed) {
    layer_ = &layer;
    sampleRate_ = sampleRate;
    pitch_ = pitch;
    sample_ = 0;
    startSample_ = Samples(layer.delay, sampleRate);
    releaseSample_ = startSample_ + Samples(layer.hold, sampleRate);
    endSample_ = releaseSample_ + Samples(layer.envelope.release, sampleRate);
    phase_ = 0.0f;
    // An exponential slide: so many octaves over so many samples.
    slideOctaves_ = 0.0f;
    slideSamples_ = 0;
    if (layer.slideTo > 0.0f && layer.frequency > 0.0f) {
        slideOctaves_ = std::log2(layer.slideTo / layer.frequency);
        slideSamples_ = std::max<std::int64_t>(1, Samples(layer.slideTime, sampleRate));
    }
    noise_ = seed != 0 ? seed : 0x9E3779B9u;
    releaseFrom_ = HeldLevel(static_cast<float>(releaseSample_ - startSample_) / sampleRate);
    lowA_ = OnePole(layer.lowpass, sampleRate);
    highA_ = OnePole(layer.highpass, sampleRate);
    low_[0] = low_[1] = high_[0] = high_[1] = 0.0f;
    done_ = endSample_ <= startSample_;
}

float LayerVoice::HeldLevel(float t) const {
    const Envelope& e = layer_->envelope;
    if (t < e.attack) {
        return t / e.attack;
    }
    if (t < e.attack + e.decay) {
        return 1.0f + (e.sustain - 1.0f) * (t - e.attack) / e.decay;
    }
    return e.sustain;
}

float LayerVoice::EnvelopeAt(std::int64_t sample) const {
    if (sample >= endSample_) {
        return 0.0f;
    }
    if (sample >= releaseSample_) {
        const float r = static_cast<float>(sample - releaseSample_) /
                        static_cast<float>(std::max<std::int64_t>(1, endSample_ - releaseSample_));
        return releaseFrom_ * (1.0f - r);
    }
    return HeldLevel(static_cast<float>(sample - startSample_) / sampleRate_);
}

float LayerVoice::Frequency() const {
    const SynthLayer& l = *layer_;
    const std::int64_t played = sample_ - startSample_;
    float octaves = 0.0f;
    if (slideSamples_ > 0) {
        octaves = slideOctaves_ * static_cast<float>(std::min(played, slideSamples_)) /
                  static_cast<float>(slideSamples_);
    }
    if (l.vibratoDepth != 0.0f) {
        const float t = static_cast<float>(played) / sampleRate_;
        octaves += l.vibratoDepth / 12.0f * Sine(std::fmod(t * l.vibratoRate, 1.0f));
    }
    return l.frequency * pitch_ * std::exp2(octaves);
}

template <Wave kWave>
void LayerVoice::RenderChunk(float* mono, int n, float dt, float level, float step) {
    const float duty = std::clamp(layer_->duty, 0.05f, 0.95f);
    // Locals, not members: the output may alias nothing here, so they stay in registers.
    float phase = phase_;
    std::uint32_t noise = noise_;
    const float lowA = lowA_;
    const float highA = highA_;
    float low0 = low_[0];
    float low1 = low_[1];
    float high0 = high_[0];
    float high1 = high_[1];
    for (int i = 0; i < n; ++i) {
        float y = 0.0f;
        if constexpr (kWave == Wave::Sine) {
            y = Sine(phase);
        } else if constexpr (kWave == Wave::Triangle) {
            y = phase < 0.5f ? 4.0f * phase - 1.0f : 3.0f - 4.0f * phase;
        } else if constexpr (kWave == Wave::Square) {
            y = (phase < duty ? 1.0f : -1.0f) + PolyBlep(phase, dt);
            float fall = phase - duty;
            fall += fall < 0.0f ? 1.0f : 0.0f;
            y -= PolyBlep(fall, dt);
        } else if constexpr (kWave == Wave::Saw) {
            y = 2.0f * phase - 1.0f - PolyBlep(phase, dt);
        } else {
            noise ^= noise << 13;
            noise ^= noise >> 17;
            noise ^= noise << 5;
            y = static_cast<float>(noise >> 8) * (2.0f / 16777216.0f) - 1.0f;
        }
        phase += dt;
        phase -= phase >= 1.0f ? 1.0f : 0.0f;
        // Two poles each side: a low-pass, then a high-pass as the input less its low-pass.
        if (lowA > 0.0f) {
            y = LowStep(LowStep(y, lowA, low0), lowA, low1);
        }
        if (highA > 0.0f) {
            y -= LowStep(y, highA, high0);
            y -= LowStep(y, highA, high1);
        }
        mono[i] += y * level;
        level += step;
    }
    phase_ = phase;
    noise_ = noise;
    low_[0] = low0;
    low_[1] = low1;
    high_[0] = high0;
    high_[1] = high1;
}

void LayerVoice::AddTo(float* mono, int frames, float gain) {
    int done = 0;
    while (done < frames && !done_) {
        if (sample_ < startSample_) {
            const auto wait =
                static_cast<int>(std::min<std::int64_t>(frames - done, startSample_ - sample_));
            sample_ += wait;
            done += wait;
            continue;
        }
        if (sample_ >= endSample_) {
            done_ = true;
            break;
        }
        const auto n =
            static_cast<int>(std::min<std::int64_t>({frames - done, kChunk, endSample_ - sample_}));
        const float dt = std::clamp(Frequency() / sampleRate_, 0.0f, 0.5f);
        const float gainHere = gain * layer_->gain;
        const float from = EnvelopeAt(sample_) * gainHere;
        const float step = (EnvelopeAt(sample_ + n) * gainHere - from) / static_cast<float>(n);
        float* out = mono + done;
        switch (layer_->wave) {
            case Wave::Sine:
                RenderChunk<Wave::Sine>(out, n, dt, from, step);
                break;
            case Wave::Triangle:
                RenderChunk<Wave::Triangle>(out, n, dt, from, step);
                break;
            case Wave::Square:
                RenderChunk<Wave::Square>(out, n, dt, from, step);
                break;
            case Wave::Saw:
                RenderChunk<Wave::Saw>(out, n, dt, from, step);
                break;
            case Wave::Noise:
                RenderChunk<Wave::Noise>(out, n, dt, from, step);
                break;
        }
        sample_ += n;
        done += n;
    }
}

void Voice::Start(std::shared_ptr<const SoundRecipe> recipe, float sampleRate, float pitch,
                  float gain, std::uint32_t seed) {
    recipe_ = std::move(recipe);
    gain_ = gain * (recipe_ ? recipe_->gain : 0.0f);
    age_ = 0;
    layerCount_ = 0;
    if (!recipe_) {
        return;
    }
    for (const SynthLayer& layer : recipe_->layers) {
        if (layerCount_ == SoundRecipe::kMaxLayers) {
            break;
        }
        layers_[static_cast<std::size_t>(layerCount_)].Start(
            layer, sampleRate, pitch, seed + static_cast<std::uint32_t>(layerCount_) * 7919u);
        ++layerCount_;
    }
}

void Voice::Stop() {
    recipe_.reset();
    layerCount_ = 0;
}

bool Voice::AddTo(float* mono, int frames) {
    if (!recipe_) {
        return false;
    }
    bool sounding = false;
    for (int i = 0; i < layerCount_; ++i) {
        LayerVoice& layer = layers_[static_cast<std::size_t>(i)];
        if (layer.Done()) {
            continue;
        }
        layer.AddTo(mono, frames, gain_);
        sounding = sounding || !layer.Done();
    }
    age_ += frames;
    if (!sounding) {
        Stop();
    }
    return sounding;
}

std::vector<float> RenderRecipe(const SoundRecipe& recipe, float sampleRate, float pitch) {
    const auto shared = std::make_shared<const SoundRecipe>(recipe);
    std::vector<float> out(static_cast<std::size_t>(Samples(recipe.LengthSeconds(), sampleRate)));
    Voice voice;
    voice.Start(shared, sampleRate, pitch, 1.0f, 1);
    voice.AddTo(out.data(), static_cast<int>(out.size()));
    return out;
}

}  // namespace engine
