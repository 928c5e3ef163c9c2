#pragma once

#include "engine/data/DataAsset.h"

#include <string>
#include <vector>

namespace engine {

template <typename T>
class TypeBuilder;

// The build's scene list, authored as content ("BuildSettings"): a scene's build index is its
// position here, the first one is where the game starts. Loading the asset hands the list to
// SceneManager.
class BuildSettings final : public DataAsset {
public:
    std::vector<std::string> scenes;

    static void Declare(TypeBuilder<BuildSettings>& type);
    void OnEnable() override;
};

} // namespace engine
