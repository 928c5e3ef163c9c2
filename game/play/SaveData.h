#pragma once

#include "engine/core/Vector3.h"
#include "engine/data/TypeBuilder.h"
#include "framework/core/Singleton.h"

#include <string>

namespace Game::Scripts::Play {

// Per-camera offsets tuned in the editor, kept in the save store under the camera's name.
class SaveData final : public PlimsettGame::Utilities::Singleton<SaveData> {
public:
    void SetCameraOffset(const std::string& cameraID, const engine::Vector3& offset);
    // (0, 0, 0) for a camera never tuned.
    engine::Vector3 GetCameraOffset(const std::string& cameraID) const;
};

} // namespace Game::Scripts::Play
