#pragma once

#include "engine/data/DataAsset.h"
#include "engine/data/ResourceStore.h"
#include "engine/data/TypeRegistry.h"

namespace PlimsettGame::Settings {

// A tuning asset found by its short class name ("GameSettings") in the resource store at every
// access; the store loads it once, so every access returns the same asset.
template <typename T>
class BaseSettings : public engine::DataAsset {
public:
    static T* Current() { return engine::ResourceStore::Get().Find<T>(engine::detail::ShortTypeNameOf<T>()); }
};

} // namespace PlimsettGame::Settings
