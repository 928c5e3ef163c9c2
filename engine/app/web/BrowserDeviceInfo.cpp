/*
 * Reads the browser's user agent and pointer type once, at construction, and turns them into the
 * device's model, type and name, which stay fixed afterwards. The two parsers are static and work
 * on the given text alone, so they run without a page.
 */
#include "engine/app/web/BrowserDeviceInfo.h"

#include "engine/app/web/BrowserPage.h"

#include <array>

namespace engine {

BrowserDeviceInfo::BrowserDeviceInfo() {
    const std::string userAgent = BrowserPage::UserAgent();
    _model = ModelFromUserAgent(userAgent);
    if (_model.empty()) {
        _model = "Unknown";
    }
    // Both tests must hold: a laptop with a touch screen whose main pointer is a mouse stays
    // "Desktop".
    _type = BrowserPage::HasTouchScreen() && BrowserPage::CoarsePointerFirst() ? "Handheld" : "Desktop";
    _name = BrowserFromUserAgent(userAgent);
}

std::string BrowserDeviceInfo::ModelFromUserAgent(std::string_view userAgent) {
    const size_t open = userAgent.find('(');
    if (open == std::string_view::npos) {
        return {};
    }
    const size_t close = userAgent.find(')', open + 1);
    if (close == std::string_view::npos) {
        return {};
    }
    return std::string(userAgent.substr(open + 1, close - open - 1));
}

std::string BrowserDeviceInfo::BrowserFromUserAgent(std::string_view userAgent) {
    // Most specific first: Edge and Opera also call themselves Chrome, Chrome calls itself Safari.
    constexpr std::array<std::pair<std::string_view, std::string_view>, 6> Browsers{{
        {"Edg/", "Edge"},
        {"OPR/", "Opera"},
        {"Firefox/", "Firefox"},
        {"Chromium/", "Chromium"},
        {"Chrome/", "Chrome"},
        {"Version/", "Safari"},
    }};
    for (const auto& [marker, name] : Browsers) {
        const size_t at = userAgent.find(marker);
        if (at == std::string_view::npos) {
            continue;
        }
        const size_t start = at + marker.size();
        size_t end = start;
        while (end < userAgent.size() && userAgent[end] >= '0' && userAgent[end] <= '9') {
            ++end;
        }
        return end > start ? std::string(name) + " " + std::string(userAgent.substr(start, end - start))
                           : std::string(name);
    }
    return "Browser";
}

} // namespace engine
