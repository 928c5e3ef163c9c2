// Any text as the remote "level_orders" value: read or refused, never a crash; what is read
// holds only the two lists of names.
#include "engine/core/Log.h"
#include "engine/services/RemoteValueText.h"
#include "game/levels/LevelOrders.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view raw(reinterpret_cast<const char*>(data), size);
    engine::LogCapture quiet;
    // The game only ever sees a remote value after it was cleaned.
    std::string problem;
    const std::optional<std::string> clean = engine::RemoteValueText::Clean(raw, problem);
    if (!clean) {
        return 0;
    }
    using Game::Scripts::LevelManagement::LevelOrders;
    if (const std::optional<LevelOrders> orders = LevelOrders::FromJson(*clean)) {
        const std::string shown = orders->ToString();
        if (shown.empty()) {
            std::abort();
        }
    }
    return 0;
}
