#pragma once

#include "engine/core/Component.h"
#include "engine/data/TypeBuilder.h"
#include "engine/services/Services.h"
#include "engine/storage/SaveStore.h"
#include "framework/utilities/ISaveData.h"
#include "framework/utilities/SaveStoreValue.h"

#include <string>

namespace PlimsettGame::Utilities {

// A component whose `data` lives in the save store under `dataKey`: it loads when it starts and
// saves when told to. A concrete type derives from it and registers itself:
//
//     class CoinsSave : public SaveData<int> {
//     public:
//         static void Declare(engine::TypeBuilder<CoinsSave>& type) { SaveData::Declare(type); }
//     };
template <typename T>
class SaveData : public engine::Component, public ISaveData {
public:
    std::string dataKey;
    T data;

    SaveData() : data(T()) {}

    std::string DataKey() const override { return dataKey; }
    void Save() override { SaveStoreValue<T>::Write(engine::Services::Saves(), DataKey(), data); }
    // Keeps the current data when nothing is stored under the key.
    void Load() override { data = SaveStoreValue<T>::Read(engine::Services::Saves(), DataKey(), data); }
    void Start() override { Load(); }

    template <typename Self>
    static void Declare(engine::TypeBuilder<Self>& type) {
        type.Field("dataKey", &SaveData::dataKey)
            .Field("data", &SaveData::data)
            .Operation("Save", &SaveData::Save)
            .Operation("Load", &SaveData::Load);
    }
};

} // namespace PlimsettGame::Utilities
