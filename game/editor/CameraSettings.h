#pragma once

#include "engine/camera/VirtualCamera.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Vector3.h"
#include "engine/data/TypeBuilder.h"
#include "engine/ui/Label.h"
#include "game/editor/Offset.h"

#include <string>
#include <vector>

namespace Game::Scripts::UI::Components {

// The editor's camera view: picks a virtual camera, steps its follow offset per axis, glides the
// camera there and saves the offset under the camera's name.
class CameraSettings final : public engine::Component {
public:
    float rateOfChange = 0.5f;
    float smootherSpeed = 5.0f;
    engine::Ref<engine::ui::Label> activeCameraText;
    // Exactly three rows: x, y and z.
    std::vector<Offset> offsets;
    engine::Vector3 offset;

    void SetVirtualCamera(engine::VirtualCamera* camera);
    // The editor's camera buttons live in the UI, not beside the scene's cameras, so they name the
    // camera's object instead of referring to it.
    void SetVirtualCameraNamed(const std::string& objectName);
    void OnOffsetIncrease(int index);
    void OnOffsetDecrease(int index);
    void SaveActiveCameraOffset();
    void SetOffsets();
    void UpdateOffset();
    void SmoothTransition();

    void Update() override { SmoothTransition(); }

    engine::VirtualCamera* CurrentVirtualCamera() const { return _currentVirtualCamera.Get(); }

    static void Declare(engine::TypeBuilder<CameraSettings>& type);

private:
    void Step(int index, float change);

    engine::Ref<engine::VirtualCamera> _currentVirtualCamera;
    // The camera's follow part: in this engine the virtual camera keeps its own follow offset.
    engine::Ref<engine::VirtualCamera> _currentTranspose;
};

} // namespace Game::Scripts::UI::Components
