/*
 * Cuts an address query into decoded name and value pairs, kept in the order they were written,
 * repeats included. The text is split at '&' and '=' before anything is decoded, so an escaped
 * "%26" or "%3D" stays part of its name or value instead of separating it.
 */
#include "engine/app/web/PageQuery.h"

namespace engine {

namespace {

int HexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

} // namespace

std::string PageQuery::Decode(std::string_view text) {
    std::string decoded;
    decoded.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '+') {
            decoded += ' ';
        } else if (c == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 &&
                   HexValue(text[i + 2]) >= 0) {
            // "%41" gives 4 * 16 + 1 = 65, which is 'A'. The index then skips the two digits, and
            // the loop's own step skips the '%'.
            decoded += static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
            i += 2;
        } else {
            decoded += c;
        }
    }
    return decoded;
}

std::vector<RemoteOverride> PageQuery::RemoteOverrides(std::string_view query) {
    if (!query.empty() && query.front() == '?') {
        query.remove_prefix(1);
    }
    // A fragment is not part of the query.
    query = query.substr(0, query.find('#'));
    std::vector<RemoteOverride> overrides;
    while (!query.empty()) {
        // Without another '&' the position is npos, so substr takes the whole rest and the query
        // becomes empty, ending the loop.
        const size_t end = query.find('&');
        const std::string_view parameter = query.substr(0, end);
        query = end == std::string_view::npos ? std::string_view() : query.substr(end + 1);
        // Only the first '=' separates: "a=b=c" is the name "a" with the value "b=c".
        const size_t equals = parameter.find('=');
        std::string key = Decode(parameter.substr(0, equals));
        if (key.empty()) {
            continue;
        }
        std::string value =
            equals == std::string_view::npos ? std::string() : Decode(parameter.substr(equals + 1));
        overrides.push_back({std::move(key), std::move(value)});
    }
    return overrides;
}

} // namespace engine
