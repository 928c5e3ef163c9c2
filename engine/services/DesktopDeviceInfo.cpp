/*
 * Gathers the CPU model and the host name once, in the constructor, from Linux system information.
 * The model comes from /proc/cpuinfo, else from the machine name that uname gives, else it is
 * "Unknown", so it is never left empty. CpuModelFromCpuInfo works on text alone and does not touch
 * the file.
 */
#include "engine/services/DesktopDeviceInfo.h"

#include "engine/storage/FileLayer.h"

#include <array>
#include <sys/utsname.h>
#include <unistd.h>

namespace engine {

namespace {

std::string_view Trim(std::string_view text) {
    const size_t begin = text.find_first_not_of(" \t\r");
    if (begin == std::string_view::npos) {
        return {};
    }
    return text.substr(begin, text.find_last_not_of(" \t\r") - begin + 1);
}

// Runs of spaces collapse to one ("Intel(R) Xeon(R)   CPU" reads as one name).
std::string Collapse(std::string_view text) {
    std::string collapsed;
    for (const char c : text) {
        const bool space = c == ' ' || c == '\t';
        // Leading blanks are dropped too, and a tab counts as a space.
        if (space && (collapsed.empty() || collapsed.back() == ' ')) {
            continue;
        }
        collapsed += space ? ' ' : c;
    }
    return collapsed;
}

std::string MachineName() {
    utsname names{};
    return ::uname(&names) == 0 ? std::string(names.machine) : std::string();
}

std::string HostName() {
    // The last byte is held back and stays zero, so the text is terminated even if a long name is
    // cut short.
    std::array<char, 256> buffer{};
    if (::gethostname(buffer.data(), buffer.size() - 1) != 0 || buffer[0] == '\0') {
        return "Unknown";
    }
    return buffer.data();
}

} // namespace

DesktopDeviceInfo::DesktopDeviceInfo() {
    const FileReadResult cpuInfo = FileLayer::ReadFile("/proc/cpuinfo", 4u * 1024u * 1024u);
    _model = cpuInfo.status == FileReadStatus::Ok ? CpuModelFromCpuInfo(cpuInfo.contents) : std::string();
    if (_model.empty()) {
        _model = MachineName();
    }
    if (_model.empty()) {
        _model = "Unknown";
    }
    _name = HostName();
}

std::string DesktopDeviceInfo::CpuModelFromCpuInfo(std::string_view cpuInfo) {
    // x86 names the model; ARM kernels name the board or the processor instead.
    constexpr std::array<std::string_view, 5> Fields{"model name", "Model", "Hardware", "cpu model",
                                                     "Processor"};
    // Each field is searched through the whole text before the next, so "model name" wins over a
    // "Processor" line that stands earlier.
    for (const std::string_view field : Fields) {
        size_t position = 0;
        while (position < cpuInfo.size()) {
            size_t end = cpuInfo.find('\n', position);
            end = end == std::string_view::npos ? cpuInfo.size() : end;
            const std::string_view line = cpuInfo.substr(position, end - position);
            // Moved on before the checks, so continue goes to the next line. A last line without a
            // line break puts this past the end, which stops the loop.
            position = end + 1;
            const size_t colon = line.find(':');
            // The whole name must match, case included, so the numeric "model" line on x86 is not
            // taken for "model name" or "Model".
            if (colon == std::string_view::npos || Trim(line.substr(0, colon)) != field) {
                continue;
            }
            const std::string value = Collapse(Trim(line.substr(colon + 1)));
            if (!value.empty()) {
                return value;
            }
        }
    }
    return {};
}

} // namespace engine
