/*
 * Sorts a command line into service options, error messages and leftover arguments in a single
 * pass. Parse offers each argument to the known flags in turn through TakeFlag, which also
 * consumes a separate value argument by moving the shared index. A malformed flag adds an error
 * and parsing goes on, so flags after it still take effect.
 */
#include "engine/services/ServiceCommandLine.h"

#include "engine/storage/Utf8.h"

namespace engine {

namespace {

// Matches "--flag value" and "--flag=value"; advances `index` past what it used.
bool TakeFlag(const std::vector<std::string>& arguments, size_t& index, std::string_view flag,
              std::optional<std::string>& value, bool& missing) {
    const std::string& argument = arguments[index];
    if (argument == flag) {
        // The flag is the last argument. It still counts as taken, so the caller reports it
        // instead of leaving it to the host.
        if (index + 1 >= arguments.size()) {
            missing = true;
            value.reset();
            return true;
        }
        value = arguments[++index];
        return true;
    }
    // Requiring '=' right after the name keeps "--remote-config=x" from matching "--remote", where
    // the next character is '-'.
    if (argument.size() > flag.size() && argument.compare(0, flag.size(), flag) == 0 &&
        argument[flag.size()] == '=') {
        value = argument.substr(flag.size() + 1);
        return true;
    }
    return false;
}

} // namespace

ServiceCommandLine::Result ServiceCommandLine::Parse(const std::vector<std::string>& arguments) {
    Result result;
    for (size_t index = 0; index < arguments.size(); ++index) {
        std::optional<std::string> value;
        bool missing = false;
        if (TakeFlag(arguments, index, "--data-dir", value, missing)) {
            // `missing` comes first because `value` holds nothing then and must not be
            // dereferenced.
            if (missing || value->empty()) {
                result.errors.emplace_back("--data-dir needs a directory");
            } else {
                // A repeated flag overwrites the earlier directory, while --remote entries add up
                // in order.
                result.options.dataDirectory = *value;
            }
        } else if (TakeFlag(arguments, index, "--remote-config", value, missing)) {
            if (missing || value->empty()) {
                result.errors.emplace_back("--remote-config needs a file");
            } else {
                result.options.remoteConfigFile = *value;
            }
        } else if (TakeFlag(arguments, index, "--remote", value, missing)) {
            std::string error;
            if (missing) {
                result.errors.emplace_back("--remote needs KEY=VALUE");
            } else if (std::optional<RemoteOverride> entry = ParseRemoteFlag(*value, error)) {
                result.options.remoteOverrides.push_back(std::move(*entry));
            } else {
                result.errors.push_back(std::move(error));
            }
        } else {
            result.remaining.push_back(arguments[index]);
        }
    }
    return result;
}

ServiceCommandLine::Result ServiceCommandLine::Parse(int argc, const char* const* argv) {
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i) {
        // A std::string cannot be built from a null pointer, so a null entry becomes an empty
        // argument.
        arguments.emplace_back(argv[i] != nullptr ? argv[i] : "");
    }
    return Parse(arguments);
}

std::optional<RemoteOverride> ServiceCommandLine::ParseRemoteFlag(std::string_view text, std::string& error) {
    // Later '=' signs belong to the value: "a=b=c" gives key "a" and value "b=c", and "a=" gives
    // an empty value.
    const size_t equals = text.find('=');
    if (equals == std::string_view::npos) {
        error = "--remote needs KEY=VALUE, got '" + Utf8::Printable(text) + "'";
        return std::nullopt;
    }
    if (equals == 0) {
        error = "--remote needs a key before '=', got '" + Utf8::Printable(text) + "'";
        return std::nullopt;
    }
    return RemoteOverride{std::string(text.substr(0, equals)), std::string(text.substr(equals + 1))};
}

} // namespace engine
