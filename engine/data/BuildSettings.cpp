/*
 * Binds the "scenes" key of the content to its field and hands the filled list on.
 */
#include "engine/data/BuildSettings.h"

#include "engine/core/Scene.h"
#include "engine/data/TypeBuilder.h"

namespace engine {

void BuildSettings::Declare(TypeBuilder<BuildSettings>& type) {
    type.Field("scenes", &BuildSettings::scenes);
}

void BuildSettings::OnEnable() {
    SceneManager::SetBuildScenes(scenes);
}

} // namespace engine
