#include "engine/app/web/BrowserAudioDevice.h"

#include <emscripten/emscripten.h>

#include <climits>

// clang-format off
// One context per page, kept on Module. The first touch, click or key press resumes it: the
// browser allows that only inside such an event.
EM_JS(int, gorvane_audio_open, (int sampleRate), {
    var Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) {
        return 0;
    }
    var context = null;
    try {
        context = new Context({sampleRate: sampleRate, latencyHint: "interactive"});
    } catch (e) {
        try {
            context = new Context();
        } catch (e2) {
            return 0;
        }
    }
    var audio = {context: context, next: 0, wanted: true};
    var events = ["touchstart", "touchend", "pointerup", "mousedown", "keydown"];
    var resume = function() {
        if (audio.wanted && context.state !== "running" && context.state !== "closed") {
            context.resume().catch(function() {});
        }
        if (context.state === "running") {
            events.forEach(function(name) { document.removeEventListener(name, resume, true); });
        }
    };
    events.forEach(function(name) { document.addEventListener(name, resume, true); });
    audio.resumeOnGesture = resume;
    Module["gorvaneAudio"] = audio;
    return context.sampleRate | 0;
});

EM_JS(double, gorvane_audio_queued_seconds, (), {
    var audio = Module["gorvaneAudio"];
    return audio ? Math.max(0, audio.next - audio.context.currentTime) : 0;
});

EM_JS(void, gorvane_audio_submit, (const float* stereo, int frames), {
    var audio = Module["gorvaneAudio"];
    if (!audio || frames <= 0) {
        return;
    }
    var context = audio.context;
    var buffer = context.createBuffer(2, frames, context.sampleRate);
    var left = buffer.getChannelData(0);
    var right = buffer.getChannelData(1);
    var base = stereo >> 2;
    for (var i = 0; i < frames; ++i) {
        left[i] = HEAPF32[base + 2 * i];
        right[i] = HEAPF32[base + 2 * i + 1];
    }
    var source = context.createBufferSource();
    source.buffer = buffer;
    source.connect(context.destination);
    // After a stall the next block starts now rather than in the past.
    var start = Math.max(audio.next, context.currentTime);
    source.start(start);
    audio.next = start + frames / context.sampleRate;
});

EM_JS(void, gorvane_audio_suspend, (int suspend), {
    var audio = Module["gorvaneAudio"];
    if (!audio || audio.context.state === "closed") {
        return;
    }
    audio.wanted = !suspend;
    if (suspend) {
        audio.context.suspend().catch(function() {});
    } else {
        audio.context.resume().catch(function() {});
        audio.resumeOnGesture();
    }
});

EM_JS(int, gorvane_audio_running, (), {
    var audio = Module["gorvaneAudio"];
    return audio && audio.context.state === "running" ? 1 : 0;
});

EM_JS(void, gorvane_audio_close, (), {
    var audio = Module["gorvaneAudio"];
    if (audio) {
        audio.wanted = false;
        audio.context.close().catch(function() {});
        delete Module["gorvaneAudio"];
    }
});
// clang-format on

namespace engine {

std::unique_ptr<BrowserAudioDevice> BrowserAudioDevice::Open(int sampleRate, std::string& error) {
    const int rate = gorvane_audio_open(sampleRate);
    if (rate <= 0) {
        error = "this browser has no Web Audio";
        return nullptr;
    }
    return std::make_unique<BrowserAudioDevice>(PassKey(), rate);
}

BrowserAudioDevice::BrowserAudioDevice(PassKey, int sampleRate) : _sampleRate(sampleRate) {}

BrowserAudioDevice::~BrowserAudioDevice() {
    gorvane_audio_close();
}

size_t BrowserAudioDevice::QueuedFrames() const {
    return static_cast<size_t>(gorvane_audio_queued_seconds() * static_cast<double>(_sampleRate));
}

void BrowserAudioDevice::Submit(const float* stereo, size_t frames) {
    if (frames > 0 && frames <= static_cast<size_t>(INT_MAX)) {
        gorvane_audio_submit(stereo, static_cast<int>(frames));
    }
}

void BrowserAudioDevice::Suspend() {
    gorvane_audio_suspend(1);
}

void BrowserAudioDevice::Resume() {
    gorvane_audio_suspend(0);
}

bool BrowserAudioDevice::Running() const {
    return gorvane_audio_running() != 0;
}

} // namespace engine
