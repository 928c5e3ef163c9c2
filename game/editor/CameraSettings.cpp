/*
 * Edits a camera's follow offset through three copies of it. The rows hold the numbers being
 * stepped, `offset` is the target built from them, and the camera's own offset trails behind,
 * moved a little closer on each update. Picking a camera fills the target and the rows from it;
 * each step then runs the other way, from row to target to camera.
 */
#include "game/editor/CameraSettings.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/editor/EditorNumberText.h"
#include "game/play/SaveData.h"

#include <algorithm>
#include <string>

namespace Game::Scripts::UI::Components {

void CameraSettings::Declare(engine::TypeBuilder<CameraSettings>& type) {
    type.Field("rateOfChange", &CameraSettings::rateOfChange)
        .Field("smootherSpeed", &CameraSettings::smootherSpeed)
        .Field("activeCameraText", &CameraSettings::activeCameraText)
        .Field("offsets", &CameraSettings::offsets)
        .Field("offset", &CameraSettings::offset)
        .Operation("SetVirtualCamera", &CameraSettings::SetVirtualCamera)
        .Operation<const std::string&>("SetVirtualCameraNamed", &CameraSettings::SetVirtualCameraNamed)
        .Operation<int>("OnOffsetIncrease", &CameraSettings::OnOffsetIncrease)
        .Operation<int>("OnOffsetDecrease", &CameraSettings::OnOffsetDecrease)
        .Operation("SaveActiveCameraOffset", &CameraSettings::SaveActiveCameraOffset)
        .Operation("SetOffsets", &CameraSettings::SetOffsets)
        .Operation("UpdateOffset", &CameraSettings::UpdateOffset);
}

// Both references change before the null check, so passing null deselects: gliding and saving then
// do nothing, while the label, rows and target keep their last values.
void CameraSettings::SetVirtualCamera(engine::VirtualCamera* camera) {
    _currentVirtualCamera = camera;
    _currentTranspose = camera;
    if (camera == nullptr) {
        return;
    }
    // Starting the target at the camera's present offset keeps it still when picked. A camera
    // picked earlier stays wherever its glide had brought it.
    offset = camera->FollowOffset();
    if (engine::ui::Label* label = activeCameraText.Get()) {
        label->SetText(camera->GetGameObject().Name());
    }
    // Without this the rows would still hold the previous camera's numbers, and the next step
    // would build the target from them.
    SetOffsets();
}

void CameraSettings::SetVirtualCameraNamed(const std::string& objectName) {
    const engine::GameObject* object = engine::GameObject::Find(objectName);
    engine::VirtualCamera* camera =
        object != nullptr ? object->GetComponent<engine::VirtualCamera>() : nullptr;
    // A missing object and an object without a virtual camera end alike: the current pick stays.
    if (camera == nullptr) {
        engine::Log::Warning(TypeName(), "No virtual camera named " + objectName);
        return;
    }
    SetVirtualCamera(camera);
}

void CameraSettings::SetOffsets() {
    const float axes[3] = {offset.x, offset.y, offset.z};
    for (size_t i = 0; i < offsets.size() && i < 3; ++i) {
        offsets[i].offset = axes[i];
        if (engine::ui::Label* label = offsets[i].text.Get()) {
            label->SetText(EditorNumberText::Format(axes[i]));
        }
    }
}

void CameraSettings::OnOffsetIncrease(int index) {
    Step(index, rateOfChange);
}

void CameraSettings::OnOffsetDecrease(int index) {
    Step(index, -rateOfChange);
}

// Changes one row, then rebuilds the whole target from the rows. With a rate of 0.5, increasing
// row 0 from 2 makes x 2.5. The value has no limits.
void CameraSettings::Step(int index, float change) {
    if (index < 0 || index > 2 || static_cast<size_t>(index) >= offsets.size()) {
        engine::Log::Warning(TypeName(), "No offset row " + std::to_string(index));
        return;
    }
    Offset& row = offsets[static_cast<size_t>(index)];
    row.offset += change;
    if (engine::ui::Label* label = row.text.Get()) {
        label->SetText(EditorNumberText::Format(row.offset));
    }
    UpdateOffset();
}

void CameraSettings::UpdateOffset() {
    if (offsets.size() < 3) {
        return;
    }
    offset = engine::Vector3(offsets[0].offset, offsets[1].offset, offsets[2].offset);
}

void CameraSettings::SmoothTransition() {
    engine::VirtualCamera* follow = _currentTranspose.Get();
    if (follow == nullptr) {
        return;
    }
    // The share of the remaining distance covered this frame: speed 5 and a 0.02 s frame give 0.1,
    // so a gap of 10 shrinks to 9, then 8.1. The upper clamp stops a frame longer than 0.2 s from
    // overshooting.
    const float t = std::clamp(smootherSpeed * engine::Time::DeltaTime(), 0.0f, 1.0f);
    const engine::Vector3 current = follow->FollowOffset();
    follow->SetFollowOffset(current + (offset - current) * t);
}

void CameraSettings::SaveActiveCameraOffset() {
    const engine::VirtualCamera* camera = _currentVirtualCamera.Get();
    if (camera == nullptr) {
        return; // nothing picked yet: nothing to save
    }
    // Saves the target, not the camera's position in mid-glide, under the same object name that
    // SetVirtualCameraNamed looks up.
    Play::SaveData::Instance()->SetCameraOffset(camera->GetGameObject().Name(), offset);
}

} // namespace Game::Scripts::UI::Components
