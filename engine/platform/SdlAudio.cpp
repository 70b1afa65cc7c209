// The sound device of SdlPlatform: SDL's audio callback pulls the mix on SDL's own thread.
#include <SDL.h>

#include "engine/base/DriverAllocationsIgnored.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/platform/WebPage.h"

namespace engine {

namespace {

// About 10.7 ms at 48 kHz: short enough that a sound follows its event within a frame,
// long enough that a busy machine does not starve the device.
constexpr int kBufferFrames = 512;

}  // namespace

bool SdlPlatform::OpenAudio(AudioRenderFunction render, void* user, AudioDeviceFormat& format,
                            std::string& why) {
    CloseAudio();
    // Sound servers and drivers allocate for the process's lifetime when they start.
    const DriverAllocationsIgnored ignored;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        why = SDL_GetError();
        return false;
    }
    audioRender_ = render;
    audioUser_ = user;
    SDL_AudioSpec wanted{};
    wanted.freq = format.sampleRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 2;
    wanted.samples = kBufferFrames;
    wanted.userdata = this;
    wanted.callback = [](void* self, Uint8* stream, int bytes) {
        const auto* platform = static_cast<const SdlPlatform*>(self);
        platform->audioRender_(platform->audioUser_, reinterpret_cast<float*>(stream),
                               bytes / static_cast<int>(2 * sizeof(float)));
    };
    SDL_AudioSpec obtained{};
    // Float stereo is what the mixer makes; SDL converts when the device wants another format,
    // but the rate and buffer may be the device's own.
    audioDevice_ =
        SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained,
                            SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_SAMPLES_CHANGE);
    if (audioDevice_ == 0) {
        why = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    format.sampleRate = obtained.freq;
    format.bufferFrames = obtained.samples;
    return true;
}

void SdlPlatform::ResumeAudio() {
    if (audioDevice_ != 0) {
        SDL_PauseAudioDevice(audioDevice_, 0);
        // In a page the device plays only once the browser lets its audio run.
        WebPage::ResumeAudioOnGesture();
    }
}

void SdlPlatform::CloseAudio() {
    if (audioDevice_ == 0) {
        return;
    }
    // Closing waits for a callback under way to return.
    SDL_CloseAudioDevice(audioDevice_);
    audioDevice_ = 0;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace engine
