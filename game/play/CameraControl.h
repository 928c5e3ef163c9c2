#pragma once

#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/data/TypeBuilder.h"
#include "framework/core/Singleton.h"

#include <vector>

namespace Game::Scripts::Play {

class CameraControl;

struct CameraStat;

// Switches between the level's views by raising the chosen virtual camera's priority above all
// others, with a cut or a blend, pointing it at the level's camera target.
class CameraControl final : public PlimsettGame::Utilities::Singleton<CameraControl> {
public:
    enum class Type { Start = 0, Runner = 1, LevelEnd = 2 };

    engine::Ref<engine::CameraBrain> brain;
    std::vector<CameraStat> cameraStats;
    float transitionDuration = 1.0f;

    // Cameras tuned in the editor take their saved follow offsets.
    void Start() override;
    void ChangeCamera(Type cameraType, bool transition, engine::Transform* setTransform);
    void UpdateCamera(const CameraStat& targetCamStat);
    void OnLevelLoad();
    void OnLevelStart();
    void LevelEnd();

    int Priority() const { return _priority; }

    static void Declare(engine::TypeBuilder<CameraControl>& type);

private:
    engine::Transform* LevelTarget() const;

    int _priority = 10;
};

void DeclareEnum(engine::EnumBuilder<CameraControl::Type>& names);

struct CameraStat {
    CameraControl::Type type = CameraControl::Type::Start;
    engine::Ref<engine::VirtualCamera> virtualCam;

    static void Declare(engine::TypeBuilder<CameraStat>& type) {
        type.Field("type", &CameraStat::type).Field("virtualCam", &CameraStat::virtualCam);
    }
};

} // namespace Game::Scripts::Play
