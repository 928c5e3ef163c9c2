/*
 * Chooses which virtual camera is shown and what it follows. The level callbacks each pass a view
 * type and the current level's target to ChangeCamera, which finds the matching entry, aims its
 * camera, sets the blend time and raises its priority. The priority counter is shared by all
 * switches and only grows, so the latest choice outranks the earlier ones. Start separately
 * restores saved follow offsets.
 */
#include "game/play/CameraControl.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/services/Services.h"
#include "engine/storage/SaveStore.h"
#include "game/levels/LevelManager.h"
#include "game/play/PlayerFollower.h"
#include "game/play/SaveData.h"

namespace Game::Scripts::Play {

void DeclareEnum(engine::EnumBuilder<CameraControl::Type>& names) {
    names.Value("Start", CameraControl::Type::Start)
        .Value("Runner", CameraControl::Type::Runner)
        .Value("LevelEnd", CameraControl::Type::LevelEnd);
}

void CameraControl::Declare(engine::TypeBuilder<CameraControl>& type) {
    PlimsettGame::Utilities::Singleton<CameraControl>::Declare(type);
    type.Field("brain", &CameraControl::brain)
        .Field("cameraStats", &CameraControl::cameraStats)
        .Field("transitionDuration", &CameraControl::transitionDuration)
        .Operation("OnLevelLoad", &CameraControl::OnLevelLoad)
        .Operation("OnLevelStart", &CameraControl::OnLevelStart)
        .Operation("LevelEnd", &CameraControl::LevelEnd);
}

void CameraControl::Start() {
    const engine::SaveStore& saves = engine::Services::Saves();
    for (const CameraStat& stat : cameraStats) {
        engine::VirtualCamera* camera = stat.virtualCam.Get();
        if (camera == nullptr) {
            continue;
        }
        // The save key is the camera object's name, so renaming the object loses its saved offset,
        // and two cameras of one name share it.
        const std::string& cameraID = camera->GetGameObject().Name();
        // Without this check a camera that has no saved offset would have its authored one
        // overwritten.
        if (saves.HasKey(cameraID)) {
            camera->SetFollowOffset(SaveData::Instance()->GetCameraOffset(cameraID));
        }
    }
}

// When several entries share a type, the first in cameraStats wins. A null setTransform is passed
// on as it is, replacing the camera's former target.
void CameraControl::ChangeCamera(Type cameraType, bool transition, engine::Transform* setTransform) {
    // 1. The first entry of that type.
    const CameraStat* found = nullptr;
    for (const CameraStat& stat : cameraStats) {
        if (stat.type == cameraType) {
            found = &stat;
            break;
        }
    }
    if (found == nullptr) {
        engine::Log::Error(TypeName(), "Camera Type: None");
        return;
    }
    // 2. Follow and look at the target.
    if (engine::VirtualCamera* camera = found->virtualCam.Get()) {
        camera->SetFollow(setTransform);
        camera->SetLookAt(setTransform);
    }
    // 3. A blend or a cut.
    if (engine::CameraBrain* shown = brain.Get()) {
        // Set before the priority rises, so the switch finds the new blend time; 0 makes it a cut.
        shown->SetDefaultBlendTime(transition ? transitionDuration : 0.0f);
    }
    // 4. Highest priority yet.
    UpdateCamera(*found);
}

void CameraControl::UpdateCamera(const CameraStat& targetCamStat) {
    // Starting from 10, the first switch gives 11 and the next 12. Earlier cameras keep their
    // values, so none has to be lowered.
    _priority += 1;
    if (engine::VirtualCamera* camera = targetCamStat.virtualCam.Get()) {
        camera->SetPriority(_priority);
    }
}

// Null when there is no manager, no current level or no follower in it.
engine::Transform* CameraControl::LevelTarget() const {
    const LevelManagement::LevelManager* manager = LevelManagement::LevelManager::Instance();
    const LevelManagement::Level* level = manager != nullptr ? manager->CurrentLevel() : nullptr;
    PlayerFollower* follower = level != nullptr ? level->PlayerFollower() : nullptr;
    return follower != nullptr ? &follower->GetTransform() : nullptr;
}

void CameraControl::OnLevelLoad() {
    // A cut, since a newly loaded level has no earlier view of its own to blend from.
    ChangeCamera(Type::Start, false, LevelTarget());
}

void CameraControl::OnLevelStart() {
    ChangeCamera(Type::Runner, true, LevelTarget());
}

void CameraControl::LevelEnd() {
    ChangeCamera(Type::LevelEnd, true, LevelTarget());
}

} // namespace Game::Scripts::Play
