#pragma once

#include "engine/data/TypeBuilder.h"
#include "engine/data/ValueType.h"

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

namespace PlimsettGame::Utilities::Extensions {

// Enumeration parsing by the names an enumeration declares (DeclareEnum next to it).
class TypeExtensions {
public:
    // The member whose name equals the text exactly, else the value the decimal text gives (any
    // number, declared or not). Throws std::invalid_argument otherwise.
    template <typename E>
    static E ToEnum(const std::string& enumString) {
        static_assert(std::is_enum_v<E>, "ToEnum parses enumerations");
        int64_t value = 0;
        if (Names<E>().ValueOf(enumString, value)) {
            return static_cast<E>(value);
        }
        if (ParseDecimal(enumString, value)) {
            return static_cast<E>(value);
        }
        throw std::invalid_argument("Requested value '" + enumString + "' was not found.");
    }

    // The value of E with that number, whether or not E declares it.
    template <typename E>
    static E ToEnum(int enumInt) {
        return ToEnum<E>(std::to_string(enumInt));
    }

    // Every declared value, in declaration order.
    template <typename E>
    static std::vector<E> Values() {
        std::vector<E> values;
        for (const auto& entry : Names<E>().values) {
            values.push_back(static_cast<E>(entry.second));
        }
        return values;
    }

private:
    template <typename E>
    static const engine::EnumInfo& Names() {
        static const engine::EnumInfo info = [] {
            engine::EnumInfo made;
            engine::EnumBuilder<E> builder(made);
            DeclareEnum(builder);
            return made;
        }();
        return info;
    }

    static bool ParseDecimal(const std::string& text, int64_t& value) {
        if (text.empty()) {
            return false;
        }
        char* end = nullptr;
        errno = 0;
        const long long parsed = std::strtoll(text.c_str(), &end, 10);
        if (errno != 0 || end == text.c_str() || *end != '\0') {
            return false;
        }
        value = static_cast<int64_t>(parsed);
        return true;
    }
};

} // namespace PlimsettGame::Utilities::Extensions
