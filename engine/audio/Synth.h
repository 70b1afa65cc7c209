#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// The oscillator shapes. Square and saw are band-limited (polyBLEP): their edges are smoothed
// over one sample so high notes do not fold back as inharmonic whistles; the triangle's
// harmonics fall fast enough to need none; noise is white.
enum class Wave { Sine, Triangle, Square, Saw, Noise };

// Attack to full level, decay to the sustain level, held until the layer's hold time ends,
// then released to silence. Times in seconds.
struct Envelope {
    float attack = 0.005f;
    float decay = 0.08f;
    float sustain = 0.6f;
    float release = 0.08f;
};

// One oscillator with its envelope, pitch slide and filters: a sound is a few of these.
struct SynthLayer {
    Wave wave = Wave::Sine;
    // Hz at the start, and where an exponential slide arrives after slideTime (0: no slide).
    float frequency = 440.0f;
    float slideTo = 0.0f;
    float slideTime = 0.0f;
    // The square's share of the period spent high.
    float duty = 0.5f;
    // Vibrato: rate in Hz, depth in semitones.
    float vibratoRate = 0.0f;
    float vibratoDepth = 0.0f;
    // Seconds from the sound's start to this layer's start, and from its start to its release.
    float delay = 0.0f;
    float hold = 0.1f;
    Envelope envelope;
    float gain = 0.5f;
    // Cut-offs in Hz (two poles each); 0 leaves that side open.
    float lowpass = 0.0f;
    float highpass = 0.0f;

    // The layer's whole length from the sound's start, release included.
    float EndSeconds() const { return delay + hold + envelope.release; }
};

// A sound effect as designer data.
struct SoundRecipe {
    // Layers past this many are not played (the bank says so when it reads one).
    static constexpr int kMaxLayers = 8;

    std::string name;
    std::vector<SynthLayer> layers;
    float gain = 1.0f;

    float LengthSeconds() const;
};

// A looping tune: tracks of notes on a grid of steps, each step played by the track's
// instrument (its frequency is replaced by the note's).
struct TuneTrack {
    // Its layers' frequencies are relative to the note: 1 plays the note itself.
    std::shared_ptr<const SoundRecipe> instrument;
    // A MIDI note number per step; kRest for none.
    std::vector<int> notes;
    static constexpr int kRest = -1;
};

struct Tune {
    std::string name;
    float stepsPerSecond = 4.0f;
    float gain = 1.0f;
    std::vector<TuneTrack> tracks;

    // Steps before the tune starts over: the longest track's.
    int LoopSteps() const;
};

// The frequency of a MIDI note (69 = A4 = 440 Hz).
float NoteFrequency(float midiNote);

// Plays one layer, a short chunk of samples at a time. The envelope, slide and vibrato are
// worked out once per chunk (the envelope ramps linearly across it). Within a chunk each
// sample's phase is the chunk's start plus so many steps (no sum carried from sample to sample,
// which also keeps the pitch from drifting), so the oscillators run four samples at once; the
// filters do too, their recursions unrolled over four. Only the noise is made one at a time.
class LayerVoice {
public:
    static constexpr int kChunk = 32;
    // Raw samples the filters look back on.
    static constexpr int kHistory = 4;

    void Start(const SynthLayer& layer, float sampleRate, float pitch, std::uint32_t seed);
    // Adds the layer's next `frames` samples, times gain, into mono; nothing before its delay
    // is over and nothing once it is done.
    void AddTo(float* mono, int frames, float gain);
    bool Done() const { return done_; }

private:
    // Fills out with the next n samples of the raw oscillator (the phase waves fill a whole
    // chunk: the samples past n are not used).
    template <Wave kWave>
    void Oscillate(float* out, int n, float dt);
    // Filters the n samples at in (the kHistory before them are the last chunk's) into out.
    template <bool kLow, bool kHigh>
    void Filter(const float* in, float* out, int n);
    float Frequency() const;
    float EnvelopeAt(std::int64_t sample) const;
    // Before the release: attack, decay, sustain; t in seconds from the layer's start.
    float HeldLevel(float t) const;

    const SynthLayer* layer_ = nullptr;
    float sampleRate_ = 48000.0f;
    float pitch_ = 1.0f;
    std::int64_t sample_ = 0;
    std::int64_t startSample_ = 0;
    std::int64_t releaseSample_ = 0;
    std::int64_t endSample_ = 0;
    float phase_ = 0.0f;
    float slideOctaves_ = 0.0f;
    std::int64_t slideSamples_ = 0;
    std::uint32_t noise_ = 1;
    float releaseFrom_ = 0.0f;
    float lowA_ = 0.0f;
    float highA_ = 0.0f;
    // The filters' state: the last raw samples, and the last out of each of their recursions
    // (two low-pass, then two high-pass).
    std::array<float, kHistory> history_{};
    std::array<float, 4> poles_{};
    // The phase step once the pitch no longer changes (negative until then), and the envelope
    // where the last chunk ended.
    float steadyDt_ = -1.0f;
    std::int64_t envelopeSample_ = -1;
    float envelopeLevel_ = 0.0f;
    bool done_ = true;
};

// Plays a whole recipe: its layers summed, times its gain. Holds the recipe alive while it
// plays, so the bank may change meanwhile.
class Voice {
public:
    void Start(std::shared_ptr<const SoundRecipe> recipe, float sampleRate, float pitch, float gain,
               std::uint32_t seed);
    // Adds `frames` samples into mono; returns whether the voice still sounds.
    bool AddTo(float* mono, int frames);
    bool Active() const { return recipe_ != nullptr; }
    void Stop();
    // Samples played since it started (the oldest voice is the first to make way).
    std::int64_t Age() const { return age_; }

private:
    std::shared_ptr<const SoundRecipe> recipe_;
    // Fixed, so starting a voice on the device's thread allocates nothing.
    std::array<LayerVoice, SoundRecipe::kMaxLayers> layers_;
    int layerCount_ = 0;
    float gain_ = 1.0f;
    std::int64_t age_ = 0;
};

// The whole recipe rendered at once, mono: for tests and tools.
std::vector<float> RenderRecipe(const SoundRecipe& recipe, float sampleRate, float pitch = 1.0f);

}  // namespace engine
