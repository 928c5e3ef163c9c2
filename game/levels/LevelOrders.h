#pragma once

#include "engine/data/TypeBuilder.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Game::Scripts::LevelManagement {

// A remote level order: template names of the ordered levels and of the random pool.
class LevelOrders {
public:
    std::vector<std::string> defaults;
    std::vector<std::string> randoms;

    // The two arrays of a JSON text. Nothing for text that is not a JSON object (null included);
    // an array that is missing or not all strings stays empty.
    static std::optional<LevelOrders> FromJson(std::string_view text);
    // "defaults: [\n" names ",\n" "\n]\n---------\nrandoms: [\n" names "\n]", for logs.
    std::string ToString() const;

    static void Declare(engine::TypeBuilder<LevelOrders>& type) {
        type.Field("defaults", &LevelOrders::defaults).Field("randoms", &LevelOrders::randoms);
    }
};

} // namespace Game::Scripts::LevelManagement
