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
    // An exponential slide is a constant ratio per sample.
    slide_ = 1.0f;
    slideStep_ = 1.0f;
    slideEndSample_ = startSample_;
    if (layer.slideTo > 0.0f && layer.frequency > 0.0f) {
        const std::int64_t slideSamples =
            std::max<std::int64_t>(1, Samples(layer.slideTime, sampleRate));
        slideStep_ = std::exp2(std::log2(layer.slideTo / layer.frequency) /
                               static_cast<float>(slideSamples));
        slideEndSample_ = startSample_ + slideSamples;
    }
    noise_ = seed != 0 ? seed : 0x9E3779B9u;
    releaseFrom_ = 0.0f;
    level_ = 0.0f;
    lowA_ = OnePole(layer.lowpass, sampleRate);
    highA_ = OnePole(layer.highpass, sampleRate);
    low_[0] = low_[1] = high_[0] = high_[1] = 0.0f;
    done_ = endSample_ <= startSample_;
}

float LayerVoice::EnvelopeLevel() {
    const Envelope& e = layer_->envelope;
    const float t = static_cast<float>(sample_ - startSample_) / sampleRate_;
    if (sample_ >= releaseSample_) {
        const float r = static_cast<float>(sample_ - releaseSample_) /
                        static_cast<float>(std::max<std::int64_t>(1, endSample_ - releaseSample_));
        return releaseFrom_ * (1.0f - r);
    }
    float level = e.sustain;
    if (t < e.attack) {
        level = t / e.attack;
    } else if (t < e.attack + e.decay) {
        level = 1.0f + (e.sustain - 1.0f) * (t - e.attack) / e.decay;
    }
    releaseFrom_ = level;
    return level;
}

float LayerVoice::Oscillator(float dt) {
    const float t = phase_;
    switch (layer_->wave) {
        case Wave::Sine:
            return Sine(t);
        case Wave::Triangle:
            return t < 0.5f ? 4.0f * t - 1.0f : 3.0f - 4.0f * t;
        case Wave::Square: {
            const float duty = std::clamp(layer_->duty, 0.05f, 0.95f);
            float y = t < duty ? 1.0f : -1.0f;
            y += PolyBlep(t, dt);
            float fall = t - duty;
            fall += fall < 0.0f ? 1.0f : 0.0f;
            y -= PolyBlep(fall, dt);
            return y;
        }
        case Wave::Saw:
            return 2.0f * t - 1.0f - PolyBlep(t, dt);
        case Wave::Noise:
            noise_ ^= noise_ << 13;
            noise_ ^= noise_ >> 17;
            noise_ ^= noise_ << 5;
            return static_cast<float>(noise_ >> 8) * (2.0f / 16777216.0f) - 1.0f;
    }
    return 0.0f;
}

float LayerVoice::Filter(float x) {
    if (lowA_ > 0.0f) {
        x = LowStep(LowStep(x, lowA_, low_[0]), lowA_, low_[1]);
    }
    if (highA_ > 0.0f) {
        x -= LowStep(x, highA_, high_[0]);
        x -= LowStep(x, highA_, high_[1]);
    }
    return x;
}

float LayerVoice::Next() {
    if (done_) {
        return 0.0f;
    }
    const std::int64_t n = sample_;
    if (n < startSample_) {
        ++sample_;
        return 0.0f;
    }
    if (n >= endSample_) {
        done_ = true;
        return 0.0f;
    }
    const SynthLayer& l = *layer_;
    if (n < slideEndSample_) {
        slide_ *= slideStep_;
    }
    float frequency = l.frequency * pitch_ * slide_;
    if (l.vibratoDepth != 0.0f) {
        const float t = static_cast<float>(n - startSample_) / sampleRate_;
        frequency *= std::exp2(l.vibratoDepth / 12.0f * Sine(std::fmod(t * l.vibratoRate, 1.0f)));
    }
    const float dt = std::clamp(frequency / sampleRate_, 0.0f, 0.5f);
    const float y = Oscillator(dt);
    phase_ += dt;
    phase_ -= phase_ >= 1.0f ? 1.0f : 0.0f;
    ++sample_;
    return Filter(y) * EnvelopeLevel() * l.gain;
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
        for (int f = 0; f < frames; ++f) {
            mono[f] += layer.Next() * gain_;
        }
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
