/*
 * Reads and writes camera offsets straight through the save store, holding no copy.
 */
#include "game/play/SaveData.h"

#include "engine/services/Services.h"
#include "engine/storage/SaveStore.h"

namespace Game::Scripts::Play {

void SaveData::SetCameraOffset(const std::string& cameraID, const engine::Vector3& offset) {
    // The ID is the whole key, so it must differ from other keys in the store.
    engine::Services::Saves().SetVector3(cameraID, offset);
}

engine::Vector3 SaveData::GetCameraOffset(const std::string& cameraID) const {
    return engine::Services::Saves().GetVector3(cameraID, engine::Vector3::Zero());
}

} // namespace Game::Scripts::Play
