// What the page (and the browser test) may ask the running game, as plain exported functions:
// Module._gorvane_frames() and so on.
#include "engine/app/web/BrowserHost.h"
#include "engine/input/Input.h"
#include "engine/services/IRemoteConfig.h"
#include "engine/services/Services.h"
#include "engine/storage/SettingsStore.h"

#include <emscripten/emscripten.h>

#include <cstdio>
#include <string>

extern "C" {

// Frames run since the game started.
EMSCRIPTEN_KEEPALIVE double gorvane_frames() {
    const engine::BrowserHost* host = engine::BrowserHost::Current();
    return host != nullptr ? static_cast<double>(host->Frames()) : 0.0;
}

// Frames per second over the last second or so.
EMSCRIPTEN_KEEPALIVE double gorvane_frames_per_second() {
    const engine::BrowserHost* host = engine::BrowserHost::Current();
    return host != nullptr ? host->FramesPerSecond() : 0.0;
}

// The render quality's step (0 the best picture), as the frame budget has chosen it.
EMSCRIPTEN_KEEPALIVE int gorvane_quality_step() {
    const engine::BrowserHost* host = engine::BrowserHost::Current();
    return host != nullptr ? host->QualityStep() : 0;
}

EMSCRIPTEN_KEEPALIVE int gorvane_paused() {
    const engine::BrowserHost* host = engine::BrowserHost::Current();
    return host != nullptr && host->Paused() ? 1 : 0;
}

// One whole-number setting as the game reads it (the level index, say), or `fallback`.
EMSCRIPTEN_KEEPALIVE int gorvane_setting_int(const char* key, int fallback) {
    if (engine::BrowserHost::Current() == nullptr || key == nullptr) {
        return fallback;
    }
    return engine::Services::Settings().GetInt(key, fallback);
}

// A remote configuration value as the game sees it, or an empty text when there is none. The
// text stays valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* gorvane_remote_value(const char* key) {
    static std::string value;
    value.clear();
    if (engine::BrowserHost::Current() != nullptr && key != nullptr) {
        value = engine::Services::RemoteConfig().Find(key).value_or(std::string());
    }
    return value.c_str();
}

// The touches the game sees this frame, as JSON: {"supported":true,"touches":[{"id":0,"x":585.0,
// "y":536.0,"phase":"Moved"}]} with positions in game-area pixels from the bottom-left. The text
// stays valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* gorvane_touches() {
    static const char* const Phases[] = {"Began", "Moved", "Stationary", "Ended", "Canceled"};
    static std::string text;
    text = engine::Input::TouchSupported() ? "{\"supported\":true,\"touches\":["
                                           : "{\"supported\":false,\"touches\":[";
    char entry[160];
    const std::vector<engine::Touch>& touches = engine::Input::Touches();
    for (size_t i = 0; i < touches.size(); ++i) {
        const engine::Touch& touch = touches[i];
        std::snprintf(entry, sizeof(entry), "%s{\"id\":%d,\"x\":%.1f,\"y\":%.1f,\"phase\":\"%s\"}",
                      i > 0 ? "," : "", touch.fingerId, static_cast<double>(touch.position.x),
                      static_cast<double>(touch.position.y), Phases[static_cast<int>(touch.phase)]);
        text += entry;
    }
    text += "]}";
    return text.c_str();
}

// Writes what the stores are waiting to write.
EMSCRIPTEN_KEEPALIVE void gorvane_save_now() {
    if (engine::BrowserHost* host = engine::BrowserHost::Current()) {
        host->SaveNow();
    }
}

} // extern "C"
