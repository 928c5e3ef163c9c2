#include "framework/managers/InputManager.h"

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Physics.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "framework/managers/UniversalInput.h"

namespace PlimsettGame::Managers {

namespace {
constexpr float TouchRayLength = 500.0f;
}

void InputManager::Declare(engine::TypeBuilder<InputManager>& type) {
    Utilities::Singleton<InputManager>::Declare(type);
    type.Field("onFirstTouch", &InputManager::onFirstTouch)
        .Field("ignoreLayer", &InputManager::ignoreLayer)
        .Operation("OnLevelLoad", &InputManager::OnLevelLoad);
}

void InputManager::Update() {
    // 1. One first touch per level, and only when something touches.
    if (didFirstTouch || Utilities::UniversalInput::touchCount() < 1) {
        return;
    }
    // 2. Only touch 0, and only as it begins.
    const engine::Touch touch = Utilities::UniversalInput::GetTouch(0);
    if (touch.phase != engine::TouchPhase::Began) {
        return;
    }
    // 3. Not on an object of an ignored layer.
    if (HitsIgnoredLayer(touch.position)) {
        return;
    }
    // 4. Not on UI.
    if (SelectedElementIsUi()) {
        return;
    }
    // 5. Accept it.
    didFirstTouch = true;
    if (EventBroadcastSystem::Events::GameEvent* channel = onFirstTouch.Get()) {
        channel->Raise();
    }
}

bool InputManager::HitsIgnoredLayer(const engine::Vector2& screenPosition) const {
    const engine::Camera* camera = engine::Camera::Main();
    if (camera == nullptr) {
        return false;
    }
    const engine::Ray ray = camera->ScreenPointToRay(screenPosition);
    return engine::Physics::Raycast(ray.origin, ray.direction, TouchRayLength, ignoreLayer);
}

} // namespace PlimsettGame::Managers

namespace PlimsettGame::Managers {

bool InputManager::SelectedElementIsUi() {
    const engine::GameObject* selected = engine::ui::EventSystem::CurrentSelected();
    return selected != nullptr && selected->GetComponent<engine::ui::RectTransform>() != nullptr;
}

} // namespace PlimsettGame::Managers
