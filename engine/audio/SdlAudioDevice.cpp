#include "engine/audio/SdlAudioDevice.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"

#include <SDL.h>

namespace engine {

namespace {
constexpr size_t FrameBytes = 2 * sizeof(float);
}

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open(int sampleRate, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = std::string("SDL audio cannot start: ") + SDL_GetError();
        return nullptr;
    }
    SDL_AudioSpec wanted{};
    wanted.freq = sampleRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 2;
    wanted.samples = 1024;
    wanted.callback = nullptr; // queued from the frame loop
    SDL_AudioSpec obtained{};
    // No allowed changes: SDL converts from our format to the hardware's.
    const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    if (device == 0) {
        error = std::string("no sound output opens: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    const char* driver = SDL_GetCurrentAudioDriver();
    SDL_PauseAudioDevice(device, 0);
    return std::make_unique<SdlAudioDevice>(PassKey(), device, sampleRate,
                                            std::string("SDL ") + (driver != nullptr ? driver : "audio"));
}

bool SdlAudioDevice::OpenFor(AudioSystem& audio) {
    std::string error;
    std::unique_ptr<SdlAudioDevice> device = Open(audio.Device().SampleRate(), error);
    if (device == nullptr) {
        Log::Warning("engine.SdlAudioDevice", "Playing without sound: " + error);
        return false;
    }
    audio.SetDevice(std::move(device));
    return true;
}

SdlAudioDevice::SdlAudioDevice(PassKey, uint32_t device, int sampleRate, std::string name)
    : _device(device), _sampleRate(sampleRate), _name(std::move(name)) {}

SdlAudioDevice::~SdlAudioDevice() {
    SDL_CloseAudioDevice(_device);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

size_t SdlAudioDevice::QueuedFrames() const {
    return SDL_GetQueuedAudioSize(_device) / FrameBytes;
}

void SdlAudioDevice::Submit(const float* stereo, size_t frames) {
    SDL_QueueAudio(_device, stereo, static_cast<Uint32>(frames * FrameBytes));
}

} // namespace engine
