#pragma once

#include <string>
#include <string_view>

namespace engine {

// The page around the game (tools/web/index.html): its address, what it fetched before the
// game started, its status line, and what the browser tells about the device.
class BrowserPage {
public:
    enum class FetchStatus { Ok, Missing, Unreachable };
    struct Fetched {
        FetchStatus status = FetchStatus::Unreachable;
        std::string text;
    };
    using Callback = void (*)(void* userData);

    // The address's query, "?Key=Value&..." or empty.
    static std::string Query();
    // remote_config.json next to the page: Missing when the server has none, Unreachable when
    // the fetch failed (offline).
    static Fetched RemoteConfig();
    static std::string UserAgent();
    // The screen takes touches (a phone, a tablet, a touch laptop).
    static bool HasTouchScreen();
    // A mouse or a pen is at hand.
    static bool HasFinePointer();
    // The main pointer is a finger: a handheld.
    static bool CoarsePointerFirst();

    // The line shown over the canvas while loading; empty hides it.
    static void ShowStatus(std::string_view text);
    // A message that stays, for a game that cannot run here.
    static void ShowError(std::string_view text);
    // Called when the page goes away (reload, back, closed tab) or into the back/forward cache.
    static void OnPageHide(Callback callback, void* userData);
};

} // namespace engine
