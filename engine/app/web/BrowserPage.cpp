/*
 * Reaches the page through small JavaScript functions and wraps their answers in C++ types. The
 * numbers passed as `which` and the status numbers returned are a private agreement between the
 * two halves, so both sides must change together. The remote configuration is not fetched here:
 * its outcome is read from the Module object, where the page must have put it before the call.
 */
#include "engine/app/web/BrowserPage.h"

#include <emscripten/emscripten.h>

#include <vector>

// EM_JS reads plain type names only.
using PageCallback = engine::BrowserPage::Callback;

// clang-format off
// Texts about the page by number (see PageText below); returns the bytes the text needs with its
// terminating zero, and writes it when `size` is enough.
EM_JS(int, gorvane_page_text, (int which, char* out, int size), {
    var text = "";
    try {
        if (which === 0) {
            text = window.location.search || "";
        } else if (which === 1) {
            var fetched = Module["gorvaneRemoteConfig"];
            text = fetched && typeof fetched.text === "string" ? fetched.text : "";
        } else if (which === 2) {
            text = navigator.userAgent || "";
        }
    } catch (e) {
        text = "";
    }
    var needed = lengthBytesUTF8(text) + 1;
    if (size >= needed) {
        stringToUTF8(text, out, size);
    }
    return needed;
});

EM_JS(int, gorvane_page_remote_config_status, (), {
    var fetched = Module["gorvaneRemoteConfig"];
    if (!fetched) {
        // With no record of a fetch the answer is the same as for a failed one, so the caller sees
        // Unreachable.
        return 2;
    }
    return fetched.status === "ok" ? 0 : (fetched.status === "missing" ? 1 : 2);
});

EM_JS(int, gorvane_page_media, (int which), {
    try {
        if (which === 0) {
            // The conditional binds last, so either sign of touch support is enough for 1.
            return (navigator.maxTouchPoints || 0) > 0 || "ontouchstart" in window ? 1 : 0;
        }
        // any-pointer matches when at least one attached device is fine, while pointer looks at
        // the primary device alone, so both queries can match on one device.
        var query = which === 1 ? "(any-pointer: fine)" : "(pointer: coarse)";
        return window.matchMedia && window.matchMedia(query).matches ? 1 : 0;
    } catch (e) {
        return 0;
    }
});

EM_JS(void, gorvane_page_show, (const char* text, int error), {
    var element = document.getElementById("status");
    if (!element) {
        return;
    }
    var message = UTF8ToString(text);
    element.textContent = message;
    element.hidden = message.length === 0;
    if (error) {
        element.classList.add("error");
    }
});

// A function pointer is an index into the WebAssembly table, which is how the listener finds the
// callback. The listener is not removed, so userData must stay valid for as long as the page can
// hide, and a second registration adds to the first.
EM_JS(void, gorvane_page_on_hide, (PageCallback callback, void* userData), {
    window.addEventListener("pagehide", function() { wasmTable.get(callback)(userData); });
});
// clang-format on

namespace engine {

namespace {

// Asks twice: the first call has no room and only returns the size, the second fills a buffer of
// that size. "?a=1" needs 5 bytes with its terminating zero.
std::string PageText(int which) {
    const int needed = gorvane_page_text(which, nullptr, 0);
    // Filled with zeros and at least one byte long, so the result is a terminated string even if
    // the second call writes nothing.
    std::vector<char> buffer(static_cast<size_t>(needed > 1 ? needed : 1), '\0');
    gorvane_page_text(which, buffer.data(), static_cast<int>(buffer.size()));
    return buffer.data();
}

} // namespace

std::string BrowserPage::Query() {
    return PageText(0);
}

BrowserPage::Fetched BrowserPage::RemoteConfig() {
    Fetched fetched;
    switch (gorvane_page_remote_config_status()) {
    case 0:
        fetched.status = FetchStatus::Ok;
        fetched.text = PageText(1);
        break;
    case 1:
        fetched.status = FetchStatus::Missing;
        break;
    default:
        fetched.status = FetchStatus::Unreachable;
        break;
    }
    return fetched;
}

std::string BrowserPage::UserAgent() {
    return PageText(2);
}

bool BrowserPage::HasTouchScreen() {
    return gorvane_page_media(0) != 0;
}

bool BrowserPage::HasFinePointer() {
    return gorvane_page_media(1) != 0;
}

bool BrowserPage::CoarsePointerFirst() {
    return gorvane_page_media(2) != 0;
}

void BrowserPage::ShowStatus(std::string_view text) {
    // The copy adds the terminating zero that a string_view may lack, and it lives until the call
    // returns, by which time the script has made its own string.
    gorvane_page_show(std::string(text).c_str(), 0);
}

void BrowserPage::ShowError(std::string_view text) {
    gorvane_page_show(std::string(text).c_str(), 1);
}

void BrowserPage::OnPageHide(Callback callback, void* userData) {
    gorvane_page_on_hide(callback, userData);
}

} // namespace engine
