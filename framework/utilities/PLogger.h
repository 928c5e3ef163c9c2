#pragma once

#include "engine/core/Log.h"

#include <exception>
#include <string_view>

namespace PlimsettGame::Utilities {

// Development logging. In a release build (NDEBUG) the four functions are empty and inline, so
// every call compiles away; the message argument is still evaluated, so keep it free of side
// effects.
class PLogger {
public:
    PLogger() = delete;

#ifdef NDEBUG
    static void Log(std::string_view /*message*/) {}
    static void LogWarning(std::string_view /*message*/) {}
    static void LogError(std::string_view /*message*/) {}
    static void LogException(const std::exception& /*exception*/) {}
#else
    static void Log(std::string_view message) {
        engine::Log::Info({}, message);
    }
    static void LogWarning(std::string_view message) {
        engine::Log::Warning({}, message);
    }
    static void LogError(std::string_view message) {
        engine::Log::Error({}, message);
    }
    static void LogException(const std::exception& exception) {
        engine::Log::Exception({}, exception.what());
    }
#endif
};

} // namespace PlimsettGame::Utilities
