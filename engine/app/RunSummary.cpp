/*
 * Collects a run's figures and formats them as a single JSON object, with optional fields appended
 * after the fixed ones.
 */
#include "engine/app/RunSummary.h"

#include "engine/core/Log.h"

#include <cstdio>

namespace engine {

void RunSummary::TakeLogCounts() {
    errors = Log::Count(LogLevel::Error) + Log::Count(LogLevel::Exception);
    warnings = Log::Count(LogLevel::Warning);
}

std::string RunSummary::ToJson() const {
    char buffer[320];
    std::snprintf(
        buffer, sizeof(buffer),
        "{\"host\":\"%s\",\"frames\":%llu,\"seconds\":%.3f,\"wallMs\":%.1f,\"errors\":%d,\"warnings\":%d",
        host.c_str(), static_cast<unsigned long long>(frames), seconds, wallMilliseconds, errors, warnings);
    std::string json = buffer;
    // The default of -1 means no rate was set, so the field is left out, while a rate of 0 is
    // still written.
    if (framesPerSecond >= 0.0) {
        std::snprintf(buffer, sizeof(buffer), ",\"fps\":%.1f", framesPerSecond);
        json += buffer;
    }
    if (!extraFields.empty()) {
        json += ",";
        json += extraFields;
    }
    json += "}";
    return json;
}

} // namespace engine
