/*
 * Links a panel to the panels directly around it and shows or hides it by switching its game
 * object.
 */
#include "game/ui/Panel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace Game::Scripts::UI {

void Panel::Start() {
    // Cleared first, so running Start again does not list children twice.
    children.clear();
    const engine::Transform& transform = GetTransform();
    for (int i = 0; i < transform.ChildCount(); ++i) {
        if (Panel* child = transform.GetChild(i)->GetGameObject().GetComponent<Panel>()) {
            children.emplace_back(child);
        }
    }
    const engine::Transform* above = transform.Parent();
    parent = above != nullptr ? above->GetGameObject().GetComponent<Panel>() : nullptr;
}

void Panel::Display() {
    GetGameObject().SetActive(true);
}

void Panel::Hide() {
    GetGameObject().SetActive(false);
}

bool Panel::IsShown() const {
    // A panel under an inactive parent counts as hidden, even if its own object is switched on.
    return GetGameObject().ActiveInHierarchy();
}

} // namespace Game::Scripts::UI
