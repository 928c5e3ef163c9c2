/*
 * Turns a JSON text of level names into two string lists and prints such lists for logs. FromJson
 * checks the text as a whole, then reads each array through ReadNames, so one malformed list is
 * dropped without losing the other. ToString lays both out through Join.
 */
#include "game/levels/LevelOrders.h"

#include <nlohmann/json.hpp>

namespace Game::Scripts::LevelManagement {

namespace {

std::vector<std::string> ReadNames(const nlohmann::json& object, const char* key) {
    std::vector<std::string> names;
    const auto found = object.find(key);
    if (found == object.end() || !found->is_array()) {
        return names;
    }
    for (const nlohmann::json& entry : *found) {
        if (!entry.is_string()) {
            return {}; // not the shape we read: this list stays as authored
        }
        names.push_back(entry.get<std::string>());
    }
    return names;
}

// The separator goes only between names: A and B give "A,\nB", and an empty list gives an empty
// string.
std::string Join(const std::vector<std::string>& names) {
    std::string joined;
    for (size_t i = 0; i < names.size(); ++i) {
        if (i > 0) {
            joined += ",\n";
        }
        joined += names[i];
    }
    return joined;
}

} // namespace

std::optional<LevelOrders> LevelOrders::FromJson(std::string_view text) {
    // The last two arguments mean no callback and no exceptions, so malformed text comes back as a
    // discarded value.
    const nlohmann::json parsed = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) {
        return std::nullopt;
    }
    LevelOrders orders;
    orders.defaults = ReadNames(parsed, "defaults");
    orders.randoms = ReadNames(parsed, "randoms");
    return orders;
}

std::string LevelOrders::ToString() const {
    return "defaults: [\n" + Join(defaults) + "\n]\n---------\nrandoms: [\n" + Join(randoms) + "\n]";
}

} // namespace Game::Scripts::LevelManagement
