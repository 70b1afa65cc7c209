#include "engine/audio/Synth.h"

#include <algorithm>
#include <cmath>
#include <cstring>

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

// Four samples at once, for the oscillators and the filters (GCC's and Clang's vector extension:
// plain SSE or WebAssembly SIMD, whatever the target has).
using Float4 = float __attribute__((vector_size(16)));
using Int4 = std::int32_t __attribute__((vector_size(16)));

// The same bits as another type (std::bit_cast, which not every standard library here has).
template <typename To, typename From>
To SameBits(From from) {
    static_assert(sizeof(To) == sizeof(From));
    To to;
    std::memcpy(&to, &from, sizeof to);
    return to;
}

Float4 Splat(float x) {
    return Float4{x, x, x, x};
}

// v where the mask is set, 0 elsewhere: a choice without a branch.
Float4 Keep(Int4 mask, Float4 v) {
    return SameBits<Float4>(mask & SameBits<Int4>(v));
}

// The fraction of phases that are not negative.
Float4 Wrap(Float4 phase) {
    return phase - __builtin_convertvector(__builtin_convertvector(phase, Int4), Float4);
}

// The polyBLEP correction: both sides worked out, the one that applies kept (dt is at most a
// half, so at most one does).
Float4 Blep(Float4 t, float dt, float invDt) {
    const Float4 a = t * invDt;
    const Float4 b = (t - 1.0f) * invDt;
    const Float4 early = a + a - a * a - 1.0f;
    const Float4 late = b * b + b + b + 1.0f;
    return Keep(t < Splat(dt), early) + Keep(t > Splat(1.0f - dt), late);
}

// One pole's recursion y[k] = u[k] + r y[k - 1] over four samples, after the block last:
// unrolled (with r, r^2 and {r, r^2, r^3, r^4}), so the four wait on the block before once,
// not on each other.
Float4 Recur(Float4 u, float r, float r2, Float4 powers, Float4 last) {
    const Float4 zero{};
    u += r * __builtin_shufflevector(zero, u, 0, 4, 5, 6);
    u += r2 * __builtin_shufflevector(zero, u, 0, 1, 4, 5);
    return u + powers * __builtin_shufflevector(last, last, 3, 3, 3, 3);
}

Float4 Powers(float r) {
    return Float4{r, r * r, r * r * r, r * r * r * r};
}

Float4 Load(const float* at) {
    Float4 v;
    std::memcpy(&v, at, sizeof v);
    return v;
}

float InverseStep(float dt) {
    return dt > 0.0f ? 1.0f / dt : 0.0f;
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
    history_.fill(0.0f);
    poles_.fill(0.0f);
    steadyDt_ = -1.0f;
    envelopeSample_ = -1;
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
    return l.frequency * pitch_ * (octaves != 0.0f ? std::exp2(octaves) : 1.0f);
}

template <Wave kWave>
void LayerVoice::Oscillate(float* out, int n, float dt) {
    if constexpr (kWave == Wave::Noise) {
        std::uint32_t noise = noise_;
        for (int i = 0; i < n; ++i) {
            noise ^= noise << 13;
            noise ^= noise >> 17;
            noise ^= noise << 5;
            out[i] = static_cast<float>(noise >> 8) * (2.0f / 16777216.0f) - 1.0f;
        }
        noise_ = noise;
    } else {
        const float start = phase_;
        const float invDt = InverseStep(dt);
        const Float4 duty = Splat(std::clamp(layer_->duty, 0.05f, 0.95f));
        const Float4 lanes{0.0f, 1.0f, 2.0f, 3.0f};
        // A whole chunk, four samples at a time.
        for (int i = 0; i < kChunk; i += 4) {
            const Float4 phase = Wrap(start + (lanes + static_cast<float>(i)) * dt);
            Float4 y;
            if constexpr (kWave == Wave::Sine) {
                y = Float4{Sine(phase[0]), Sine(phase[1]), Sine(phase[2]), Sine(phase[3])};
            } else if constexpr (kWave == Wave::Triangle) {
                // 1 - 4 |phase - 1/2|, the sign bit cleared.
                const Int4 magnitude = SameBits<Int4>(phase - 0.5f) & 0x7FFFFFFF;
                y = 1.0f - 4.0f * SameBits<Float4>(magnitude);
            } else if constexpr (kWave == Wave::Square) {
                const Float4 fall = Wrap(phase - duty + 1.0f);
                y = Keep(phase < duty, Splat(2.0f)) - 1.0f + Blep(phase, dt, invDt) -
                    Blep(fall, dt, invDt);
            } else {
                y = 2.0f * phase - 1.0f - Blep(phase, dt, invDt);
            }
            std::memcpy(out + i, &y, sizeof y);
        }
        phase_ = Wrap(Splat(start + static_cast<float>(n) * dt))[0];
    }
}

// The trapezoidal one-poles the coefficients are made for, as one filter: each pole is
// k (1 +- z^-1) / (1 - r z^-1), so the whole is the numerators' product (a few taps on the raw
// samples, (1 - z^-2)^2 with both sides), then the bare recursions y = u + r y[-1], four
// samples at a time, then the gain k^2 (k^2 k^2 with both sides).
template <bool kLow, bool kHigh>
void LayerVoice::Filter(const float* in, float* out, int n) {
    const float lowR = 1.0f - 2.0f * lowA_;
    const float highR = 1.0f - 2.0f * highA_;
    const float low = kLow ? lowA_ * lowA_ : 1.0f;
    const float high = kHigh ? (1.0f - highA_) * (1.0f - highA_) : 1.0f;
    const float gain = low * high;
    const auto taps = [](auto x0, auto x1, auto x2, auto x4) {
        if constexpr (kLow && kHigh) {
            return x0 - 2.0f * x2 + x4;
        } else if constexpr (kLow) {
            return x0 + 2.0f * x1 + x2;
        } else {
            return x0 - 2.0f * x1 + x2;
        }
    };
    int i = 0;
    if (n >= 4) {
        const Float4 lowPowers = Powers(lowR);
        const Float4 highPowers = Powers(highR);
        const float lowR2 = lowR * lowR;
        const float highR2 = highR * highR;
        Float4 last[4] = {Splat(poles_[0]), Splat(poles_[1]), Splat(poles_[2]), Splat(poles_[3])};
        for (; i + 4 <= n; i += 4) {
            Float4 y = taps(Load(in + i), Load(in + i - 1), Load(in + i - 2), Load(in + i - 4));
            if constexpr (kLow) {
                last[0] = Recur(y, lowR, lowR2, lowPowers, last[0]);
                last[1] = Recur(last[0], lowR, lowR2, lowPowers, last[1]);
                y = last[1];
            }
            if constexpr (kHigh) {
                last[2] = Recur(y, highR, highR2, highPowers, last[2]);
                last[3] = Recur(last[2], highR, highR2, highPowers, last[3]);
                y = last[3];
            }
            y *= gain;
            std::memcpy(out + i, &y, sizeof y);
        }
        for (int p = 0; p < 4; ++p) {
            poles_[static_cast<std::size_t>(p)] = last[p][3];
        }
    }
    for (; i < n; ++i) {
        float y = taps(in[i], in[i - 1], in[i - 2], in[i - 4]);
        if constexpr (kLow) {
            poles_[0] = y + lowR * poles_[0];
            poles_[1] = poles_[0] + lowR * poles_[1];
            y = poles_[1];
        }
        if constexpr (kHigh) {
            poles_[2] = y + highR * poles_[2];
            poles_[3] = poles_[2] + highR * poles_[3];
            y = poles_[3];
        }
        out[i] = y * gain;
    }
    std::memcpy(history_.data(), in + n - kHistory, sizeof history_);
}

void LayerVoice::AddTo(float* mono, int frames, float gain) {
    // The raw oscillator after the filters' history, and the filtered samples.
    std::array<float, kHistory + kChunk> raw;
    std::array<float, kChunk> filtered;
    float* chunk = raw.data() + kHistory;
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
        float dt = steadyDt_;
        if (dt < 0.0f) {
            dt = std::clamp(Frequency() / sampleRate_, 0.0f, 0.5f);
            // Past its slide and without vibrato, the pitch stays.
            if (sample_ - startSample_ >= slideSamples_ && layer_->vibratoDepth == 0.0f) {
                steadyDt_ = dt;
            }
        }
        switch (layer_->wave) {
            case Wave::Sine:
                Oscillate<Wave::Sine>(chunk, n, dt);
                break;
            case Wave::Triangle:
                Oscillate<Wave::Triangle>(chunk, n, dt);
                break;
            case Wave::Square:
                Oscillate<Wave::Square>(chunk, n, dt);
                break;
            case Wave::Saw:
                Oscillate<Wave::Saw>(chunk, n, dt);
                break;
            case Wave::Noise:
                Oscillate<Wave::Noise>(chunk, n, dt);
                break;
        }
        // Two poles each side: a low-pass, then a high-pass.
        const float* samples = chunk;
        if (lowA_ > 0.0f || highA_ > 0.0f) {
            std::copy(history_.begin(), history_.end(), raw.begin());
            if (lowA_ > 0.0f && highA_ > 0.0f) {
                Filter<true, true>(chunk, filtered.data(), n);
            } else if (lowA_ > 0.0f) {
                Filter<true, false>(chunk, filtered.data(), n);
            } else {
                Filter<false, true>(chunk, filtered.data(), n);
            }
            samples = filtered.data();
        }
        const float gainHere = gain * layer_->gain;
        // The level this chunk starts at is the one the last ended at.
        const float start = envelopeSample_ == sample_ ? envelopeLevel_ : EnvelopeAt(sample_);
        envelopeSample_ = sample_ + n;
        envelopeLevel_ = EnvelopeAt(envelopeSample_);
        const float from = start * gainHere;
        const float step = (envelopeLevel_ * gainHere - from) / static_cast<float>(n);
        float* out = mono + done;
        if (n == kChunk) {
            for (int i = 0; i < kChunk; ++i) {
                out[i] += samples[i] * (from + step * static_cast<float>(i));
            }
        } else {
            for (int i = 0; i < n; ++i) {
                out[i] += samples[i] * (from + step * static_cast<float>(i));
            }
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
