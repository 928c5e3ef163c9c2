#include "framework/managers/InputManager.h"

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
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
    if (didFirstTouch) {
        return;
    }
    // Keyboards and gamepads start the run with Submit, unless it pressed a focused control or a
    // menu has paused the game.
    if (engine::Input::GetButtonDown("Submit") && !SubmitPressedUi() && engine::Time::TimeScale() != 0.0f) {
        Accept();
        return;
    }
    // 1. One first touch per level, and only when something touches.
    if (Utilities::UniversalInput::touchCount() < 1) {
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
    // 4. Not on UI: neither the selected element nor anything else that catches touches (a panel,
    // an image), so a tap on a panel's background does not start the run behind it.
    if (SelectedElementIsUi() || TouchesUi(touch.position)) {
        return;
    }
    // 5. Accept it.
    Accept();
}

void InputManager::Accept() {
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
    return selected != nullptr && selected->ActiveInHierarchy() &&
           selected->GetComponent<engine::ui::RectTransform>() != nullptr;
}

bool InputManager::TouchesUi(const engine::Vector2& screenPosition) {
    const engine::ui::EventSystem* events = engine::ui::EventSystem::Find();
    return events != nullptr && events->IsPointerOverUI(screenPosition);
}

bool InputManager::SubmitPressedUi() {
    const engine::ui::EventSystem* events = engine::ui::EventSystem::Find();
    return events != nullptr && events->SubmittedThisFrame();
}

} // namespace PlimsettGame::Managers
