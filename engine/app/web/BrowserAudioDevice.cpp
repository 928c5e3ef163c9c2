#include "engine/app/web/BrowserAudioDevice.h"

#include <emscripten/emscripten.h>

#include <climits>

// clang-format off
// One context per page, kept on Module. It is made inside the first touch, click or key press:
// browsers let sound start only there, and warn of every context made or resumed before one.
// Until then blocks are dropped and nothing is queued.
EM_JS(int, gorvane_audio_open, (int sampleRate), {
    var Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) {
        return 0;
    }
    var audio = {context: null, next: 0, wanted: true};
    // The events that let a page start sound (a touch counts when the finger lifts).
    var events = ["touchend", "pointerup", "mousedown", "keydown", "click"];
    var start = function() {
        if (navigator.userActivation && !navigator.userActivation.isActive) {
            return; // not a gesture the browser counts: wait for the next
        }
        events.forEach(function(name) { document.removeEventListener(name, start, true); });
        try {
            audio.context = new Context({sampleRate: sampleRate, latencyHint: "interactive"});
        } catch (e) {
            return; // no sound on this page
        }
        if (!audio.wanted) {
            audio.context.suspend().catch(function() {});
        }
    };
    events.forEach(function(name) { document.addEventListener(name, start, true); });
    Module["gorvaneAudio"] = audio;
    return sampleRate;
});

// Before the first gesture there is nowhere to play: the queue reads as full, so nothing is mixed.
EM_JS(double, gorvane_audio_queued_seconds, (), {
    var audio = Module["gorvaneAudio"];
    if (audio && !audio.context) {
        return 60;
    }
    return audio ? Math.max(0, audio.next - audio.context.currentTime) : 0;
});

EM_JS(void, gorvane_audio_submit, (const float* stereo, int frames), {
    var audio = Module["gorvaneAudio"];
    if (!audio || !audio.context || frames <= 0) {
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

// Once the context exists the page has had a gesture, so resuming it needs none.
EM_JS(void, gorvane_audio_suspend, (int suspend), {
    var audio = Module["gorvaneAudio"];
    if (!audio) {
        return;
    }
    audio.wanted = !suspend;
    if (!audio.context || audio.context.state === "closed") {
        return;
    }
    if (suspend) {
        audio.context.suspend().catch(function() {});
    } else {
        audio.context.resume().catch(function() {});
    }
});

EM_JS(int, gorvane_audio_running, (), {
    var audio = Module["gorvaneAudio"];
    return audio && audio.context && audio.context.state === "running" ? 1 : 0;
});

EM_JS(void, gorvane_audio_close, (), {
    var audio = Module["gorvaneAudio"];
    if (audio) {
        audio.wanted = false;
        if (audio.context) {
            audio.context.close().catch(function() {});
        }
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
