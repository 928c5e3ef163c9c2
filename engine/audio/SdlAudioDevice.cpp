#include "engine/audio/SdlAudioDevice.h"

#include "engine/audio/AudioSystem.h"

#include <SDL.h>

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace engine {

namespace {
constexpr size_t FrameBytes = 2 * sizeof(float);

// Sound libraries under SDL (ALSA above all) print their own errors straight to standard error
// while SDL probes for a device; on a machine without one that is a screenful. While alive, this
// sends standard error to /dev/null; SDL_GetError still says what went wrong.
class QuietStandardError {
public:
    QuietStandardError() {
        std::fflush(stderr);
        _saved = ::dup(STDERR_FILENO);
        const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (_saved >= 0 && null >= 0) {
            ::dup2(null, STDERR_FILENO);
        }
        if (null >= 0) {
            ::close(null);
        }
    }
    ~QuietStandardError() {
        if (_saved >= 0) {
            std::fflush(stderr);
            ::dup2(_saved, STDERR_FILENO);
            ::close(_saved);
        }
    }
    QuietStandardError(const QuietStandardError&) = delete;
    QuietStandardError& operator=(const QuietStandardError&) = delete;

private:
    int _saved = -1;
};

} // namespace

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open(int sampleRate, std::string& error) {
    const QuietStandardError quiet;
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
        return false; // the host says so in one line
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
