// engine/audio: sound synthesized in code: a synthesizer (band-limited oscillators, noise,
// envelopes, pitch slides, filters), a mixer with a voice limit, looping tunes cross-faded
// and ducked under effects, a bank of recipes read from designer data, and the audio service.
// Depends on: engine/base, nlohmann/json. The device itself is the platform's
// (engine/platform), which calls Audio::Render on its own thread.
// Start here, then Mixer.h, Synth.h and SoundBank.h.

#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/Mixer.h"
#include "engine/audio/SoundBank.h"

namespace engine {

// What the device reported when it opened.
struct AudioFormat {
    int sampleRate = 48000;
    // Frames the device asks for in one call (one buffer).
    int bufferFrames = 512;
};

// An effect as it reached the device: the frame of the device's stream it starts on.
struct PlayedSound {
    std::int64_t frame = 0;
    std::string name;
    float pitch = 1.0f;
};

// How long played sounds waited between the call and the device's buffer.
struct AudioLatency {
    int sounds = 0;
    double meanMs = 0.0;
    double maxMs = 0.0;
    // One device buffer: the most a sound then waits to be heard.
    double bufferMs = 0.0;
};

// The audio service. The app owns one and installs it (engine/base/Service.h); it is live
// once the platform's device opens (Start), and silent otherwise (headless, --mute, no
// device): every call is then accepted and does nothing.
//
// Game code calls Play and PlayMusic on the game thread; each call becomes a command on a
// mutex-guarded queue that the device's thread takes at the start of its next buffer, so a
// sound is in the device's buffer at most one buffer after the call. Game code never sees
// that thread.
class Audio {
public:
    static constexpr const char* kServiceName = "audio";

    Audio();
    ~Audio();
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;

    static Audio& Current();
    static Audio* Find();

    // --- for game code ---------------------------------------------------------------------
    bool Live() const { return mixer_ != nullptr; }
    // Replaces the bank; sounds already playing finish as they were.
    void SetBank(SoundBank bank);
    const SoundBank& Bank() const { return bank_; }
    // An effect from the bank; pitch multiplies every frequency. An unknown name is logged once.
    void Play(std::string_view sound, float pitch = 1.0f, float gain = 1.0f);
    // Cross-fades to the bank's tune; an empty name fades the music out.
    void PlayMusic(std::string_view tune);
    void SetEffectsOn(bool on);
    void SetMusicOn(bool on);
    bool EffectsOn() const { return effectsOn_; }
    bool MusicOn() const { return musicOn_; }

    // --- for the app and the platform ------------------------------------------------------
    // Makes the mixer for the device's format: from here on the device may call Render.
    void Start(const AudioFormat& format);
    // The device's callback: fills interleaved stereo floats.
    static void RenderInto(void* audio, float* stereo, int frames);
    void Render(float* stereo, int frames);
    AudioLatency Latency() const;
    const AudioFormat& Format() const { return format_; }
    // Every effect so far (the first kTraceCapacity), in order; read once the device is closed.
    std::vector<PlayedSound> Played() const;
    static constexpr std::size_t kTraceCapacity = 4096;

private:
    using Clock = std::chrono::steady_clock;
    struct Command {
        enum class Kind { Sound, Music, Effects, MusicSwitch } kind = Kind::Sound;
        std::shared_ptr<const SoundRecipe> sound;
        std::shared_ptr<const Tune> tune;
        float pitch = 1.0f;
        float gain = 1.0f;
        bool on = true;
        Clock::time_point sent;
    };

    void Send(Command command);
    bool Known(bool found, std::string_view name);

    SoundBank bank_;
    AudioFormat format_;
    std::unique_ptr<Mixer> mixer_;
    bool effectsOn_ = true;
    bool musicOn_ = true;
    std::set<std::string, std::less<>> unknown_;

    // Shared with the device's thread.
    mutable std::mutex mutex_;
    std::vector<Command> queue_;
    int latencySounds_ = 0;
    double latencySumMs_ = 0.0;
    double latencyMaxMs_ = 0.0;
    // The device's thread's own.
    std::vector<Command> taken_;
    std::int64_t renderedFrames_ = 0;
    struct Traced {
        std::int64_t frame;
        std::shared_ptr<const SoundRecipe> sound;
        float pitch;
    };
    std::vector<Traced> trace_;
};

}  // namespace engine
