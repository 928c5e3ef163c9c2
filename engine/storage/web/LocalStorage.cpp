/*
 * Passes bytes between C++ strings and window.localStorage through small JavaScript functions.
 * Each byte travels as one character with a code from 0 to 255. Get asks for the length, sizes a
 * buffer and then has the bytes copied into it, while Set hands over a pointer and a length. The
 * JavaScript side catches its own exceptions, so blocked storage appears as a missing value or a
 * refused write.
 */
#include "engine/storage/web/LocalStorage.h"

#include <emscripten/emscripten.h>

#include <climits>

// clang-format off
EM_JS(int, gorvane_local_storage_length, (const char* key), {
    try {
        var value = window.localStorage.getItem(UTF8ToString(key));
        // Minus one marks a missing key, which leaves 0 for a stored empty value.
        return value === null ? -1 : value.length;
    } catch (e) {
        return -1;
    }
});

// Characters above 255 only come from someone else's edit: their low byte keeps the damage
// visible to the store's own checks.
EM_JS(int, gorvane_local_storage_read, (const char* key, char* out, int length), {
    try {
        var value = window.localStorage.getItem(UTF8ToString(key));
        // The buffer was sized by an earlier call, so a value of another length must not be copied
        // into it.
        if (value === null || value.length !== length) {
            return 0;
        }
        for (var i = 0; i < length; ++i) {
            HEAPU8[out + i] = value.charCodeAt(i) & 255;
        }
        return 1;
    } catch (e) {
        return 0;
    }
});

EM_JS(int, gorvane_local_storage_write, (const char* key, const char* bytes, int length), {
    try {
        var parts = [];
        // Each byte becomes one argument of the call, and engines limit their number, hence the
        // slices: 20000 bytes make parts of 8192, 8192 and 3616.
        for (var i = 0; i < length; i += 8192) {
            parts.push(String.fromCharCode.apply(null, HEAPU8.subarray(bytes + i, bytes + Math.min(length, i + 8192))));
        }
        window.localStorage.setItem(UTF8ToString(key), parts.join(""));
        return 1;
    } catch (e) {
        return 0;
    }
});

EM_JS(void, gorvane_local_storage_remove, (const char* key), {
    try {
        window.localStorage.removeItem(UTF8ToString(key));
    } catch (e) {
    }
});
// clang-format on

namespace engine {

std::optional<std::string> LocalStorage::Get(const std::string& key) const {
    const int length = gorvane_local_storage_length(key.c_str());
    if (length < 0) {
        return std::nullopt;
    }
    std::string value(static_cast<size_t>(length), '\0');
    if (length > 0 && gorvane_local_storage_read(key.c_str(), value.data(), length) == 0) {
        return std::nullopt;
    }
    return value;
}

bool LocalStorage::Set(const std::string& key, std::string_view value) {
    // The length crosses to JavaScript as an int.
    if (value.size() > static_cast<size_t>(INT_MAX)) {
        return false;
    }
    return gorvane_local_storage_write(key.c_str(), value.data(), static_cast<int>(value.size())) != 0;
}

void LocalStorage::Remove(const std::string& key) {
    gorvane_local_storage_remove(key.c_str());
}

} // namespace engine
