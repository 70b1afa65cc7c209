/*
 * Passes sound and music requests from the game to the mixer through a queue. The public calls
 * look names up in the bank and append a command under mutex_; Render swaps the queue out, applies
 * the commands in the order they were sent and then mixes the next frames. Only Start and Render
 * touch the mixer. Start sets it without the lock, so it has to finish before another thread
 * begins to render.
 */
#include "engine/audio/Audio.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/base/Service.h"

namespace engine {

namespace {

// More than a frame's worth of sounds, so the queue's vectors rarely grow.
constexpr std::size_t kQueueCapacity = 64;

}  // namespace

Audio::Audio() {
    // Render swaps these two vectors with each other, so both need the room.
    queue_.reserve(kQueueCapacity);
    taken_.reserve(kQueueCapacity);
    trace_.reserve(kTraceCapacity);
}

Audio::~Audio() = default;

Audio& Audio::Current() {
    return Service<Audio>::Current();
}

Audio* Audio::Find() {
    return Service<Audio>::Find();
}

void Audio::Start(const AudioFormat& format) {
    format_ = format;
    mixer_ = std::make_unique<Mixer>(static_cast<float>(format.sampleRate));
    // The flags are kept even when Send drops the command, so switches set earlier still reach the
    // new mixer.
    mixer_->SetEffectsOn(effectsOn_);
    mixer_->SetMusicOn(musicOn_);
}

void Audio::SetBank(SoundBank bank) {
    bank_ = std::move(bank);
    unknown_.clear();
}

bool Audio::Known(bool found, std::string_view name) {
    // The set takes a name only once, so a missing sound asked for every frame warns once per
    // bank.
    if (!found && unknown_.emplace(name).second) {
        Log::Warning("Audio: the sound bank has nothing named '" + std::string(name) + "'");
    }
    return found;
}

void Audio::Send(Command command) {
    if (!Live()) {
        return;
    }
    command.sent = Clock::now();
    const std::lock_guard<std::mutex> lock(mutex_);
    queue_.push_back(std::move(command));
}

void Audio::Play(std::string_view sound, float pitch, float gain) {
    if (!Live() || !effectsOn_) {
        return;
    }
    Command c;
    c.sound = bank_.Sound(sound);
    if (Known(c.sound != nullptr, sound)) {
        c.pitch = pitch;
        c.gain = gain;
        Send(std::move(c));
    }
}

void Audio::PlayMusic(std::string_view tune) {
    if (!Live()) {
        return;
    }
    Command c;
    c.kind = Command::Kind::Music;
    c.tune = tune.empty() ? nullptr : bank_.Music(tune);
    // An empty name sends a null tune, without a lookup or a warning.
    if (tune.empty() || Known(c.tune != nullptr, tune)) {
        Send(std::move(c));
    }
}

void Audio::SetEffectsOn(bool on) {
    effectsOn_ = on;
    Command c;
    c.kind = Command::Kind::Effects;
    c.on = on;
    Send(std::move(c));
}

void Audio::SetMusicOn(bool on) {
    musicOn_ = on;
    Command c;
    c.kind = Command::Kind::MusicSwitch;
    c.on = on;
    Send(std::move(c));
}

void Audio::RenderInto(void* audio, float* stereo, int frames) {
    static_cast<Audio*>(audio)->Render(stereo, frames);
}

void Audio::Render(float* stereo, int frames) {
    if (!mixer_) {
        std::fill_n(stereo, 2 * frames, 0.0f);
        return;
    }
    {
        // The last call left taken_ empty, so the swap hands callers an empty queue and the mixing
        // needs no lock. The latency sums are updated in here because Latency reads them under the
        // same mutex.
        const std::lock_guard<std::mutex> lock(mutex_);
        taken_.swap(queue_);
        const Clock::time_point now = Clock::now();
        for (const Command& c : taken_) {
            if (c.kind == Command::Kind::Sound) {
                const double ms = std::chrono::duration<double, std::milli>(now - c.sent).count();
                ++latencySounds_;
                latencySumMs_ += ms;
                latencyMaxMs_ = std::max(latencyMaxMs_, ms);
            }
        }
    }
    for (Command& c : taken_) {
        switch (c.kind) {
            case Command::Kind::Sound:
                // A full trace keeps its first entries and drops later ones, so it never outgrows
                // the space reserved. The entry is made before Play, which may move c.sound away.
                if (trace_.size() < kTraceCapacity) {
                    trace_.push_back({renderedFrames_, c.sound, c.pitch});
                }
                mixer_->Play(std::move(c.sound), c.pitch, c.gain);
                break;
            case Command::Kind::Music:
                mixer_->PlayMusic(std::move(c.tune));
                break;
            case Command::Kind::Effects:
                mixer_->SetEffectsOn(c.on);
                break;
            case Command::Kind::MusicSwitch:
                mixer_->SetMusicOn(c.on);
                break;
        }
    }
    taken_.clear();
    mixer_->Render(stereo, frames);
    // Added last, so a sound is traced at the start of its buffer: with calls of 512 frames, one
    // taken in the third call gets 1024.
    renderedFrames_ += frames;
}

// Reads trace_ without the lock, so Render must not run at the same time.
std::vector<PlayedSound> Audio::Played() const {
    std::vector<PlayedSound> played;
    for (const Traced& t : trace_) {
        played.push_back({t.frame, t.sound->name, t.pitch});
    }
    return played;
}

AudioLatency Audio::Latency() const {
    const std::lock_guard<std::mutex> lock(mutex_);
    AudioLatency latency;
    latency.sounds = latencySounds_;
    latency.meanMs = latencySounds_ > 0 ? latencySumMs_ / latencySounds_ : 0.0;
    latency.maxMs = latencyMaxMs_;
    // 480 frames at 48000 Hz give 10 ms; the floor of 1 keeps a zero rate from dividing.
    latency.bufferMs = 1000.0 * format_.bufferFrames / std::max(1, format_.sampleRate);
    return latency;
}

}  // namespace engine
