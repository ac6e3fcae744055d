#include "platform/audio/AudioDevice.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace orbelune {

namespace {

void PullFromMixer(void* userdata, Uint8* stream, int len) {
    static_cast<Mixer*>(userdata)->Mix(reinterpret_cast<std::int16_t*>(stream), len / 4);
}

#if defined(SDL_AUDIO_DRIVER_ALSA)
extern "C" void DropAlsaMessage(const char*, int, const char*, int, const char*, ...) {}
#endif

// ALSA prints every failure of its own to standard error (eight lines when there is no sound
// card), which tells a player nothing SDL's one reason does not. Its handler is the library's
// own global, so it is set in the copy SDL uses: loading the library by name finds that one,
// and it stays loaded for the rest of the run. An SDL without ALSA (the browser's) has nothing
// to quiet.
void QuietAlsa() {
#if defined(SDL_AUDIO_DRIVER_ALSA)
    static const bool done = [] {
        using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
        using SetHandler = int (*)(Handler);
        if (void* alsa = SDL_LoadObject("libasound.so.2")) {
            if (auto set = reinterpret_cast<SetHandler>(
                    SDL_LoadFunction(alsa, "snd_lib_error_set_handler"))) {
                set(DropAlsaMessage);
            }
        }
        SDL_ClearError();
        return true;
    }();
    static_cast<void>(done);
#endif
}

}  // namespace

AudioDevice::AudioDevice(Mixer& mixer) : mixer_(mixer) {}

AudioDevice::~AudioDevice() {
    Close();
}

bool AudioDevice::OpenSdl() {
    Close();
    failure_.clear();
    QuietAlsa();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        failure_ = SDL_GetError();
        return false;
    }
    SDL_AudioSpec want{};
    want.freq = mixer_.DeviceRate();
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = PullFromMixer;
    want.userdata = &mixer_;
    // No changes allowed: SDL converts to the hardware, so the mixer's format holds.
    SDL_AudioSpec have{};
    const SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (id == 0) {
        failure_ = SDL_GetError();
        // SDL's audio subsystem is left up: shutting it down joins ALSA's hot-plug thread,
        // which sleeps 100 ms between looks, and the game would start that much later.
        return false;
    }
    sdlDevice_ = id;
    kind_ = Kind::kSdl;
    SDL_PauseAudioDevice(id, 0);
    return true;
}

void AudioDevice::OpenVirtual() {
    Close();
    kind_ = Kind::kVirtual;
    elapsedNs_ = 0;
    framesConsumed_ = 0;
}

void AudioDevice::Close() {
    if (kind_ == Kind::kSdl) {
        SDL_CloseAudioDevice(sdlDevice_);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        sdlDevice_ = 0;
    }
    kind_ = Kind::kNone;
}

void AudioDevice::Advance(double milliseconds) {
    if (kind_ != Kind::kVirtual || !(milliseconds > 0)) {
        return;
    }
    // Time is kept in whole nanoseconds so that the frames consumed never drift.
    elapsedNs_ += std::llround(milliseconds * 1e6);
    constexpr std::int64_t kNsPerSecond = 1'000'000'000;
    const std::int64_t rate = mixer_.DeviceRate();
    const std::int64_t target =
        elapsedNs_ / kNsPerSecond * rate + elapsedNs_ % kNsPerSecond * rate / kNsPerSecond;
    constexpr std::int64_t kChunk = 4096;
    while (framesConsumed_ < target) {
        const int n = static_cast<int>(std::min(kChunk, target - framesConsumed_));
        scratch_.resize(static_cast<std::size_t>(n) * 2);
        mixer_.Mix(scratch_.data(), n);
        framesConsumed_ += n;
    }
}

}  // namespace orbelune
