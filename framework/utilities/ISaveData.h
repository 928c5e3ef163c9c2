#pragma once

#include <string>

namespace PlimsettGame::Utilities {

// Something that keeps its data in the save store under a key.
class ISaveData {
public:
    virtual ~ISaveData() = default;

    virtual std::string DataKey() const = 0;
    virtual void Save() = 0;
    virtual void Load() = 0;
};

} // namespace PlimsettGame::Utilities
