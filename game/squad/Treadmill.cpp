/*
 * Shows the piece matching the strip's direction and tells a squad when it enters or leaves. It
 * changes no speed itself but passes itself to TeamManagement, which reads the direction.
 */
#include "game/squad/Treadmill.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/squad/TeamManagement.h"

namespace Game::Scripts::Gorvane {

void DeclareEnum(engine::EnumBuilder<Treadmill::Direction>& names) {
    names.Value("Forward", Treadmill::Direction::Forward).Value("Backward", Treadmill::Direction::Backward);
}

void Treadmill::Declare(engine::TypeBuilder<Treadmill>& type) {
    type.Field("direction", &Treadmill::direction)
        .Field("treadmillPieces", &Treadmill::treadmillPieces)
        .Operation("SwitchTreadmill", &Treadmill::SwitchTreadmill);
}

void Treadmill::Start() {
    SwitchTreadmill();
}

void Treadmill::OnTriggerEnter(engine::Collider& other) {
    // The component is sought on the collider's own object, so anything without a TeamManagement
    // there is ignored.
    if (TeamManagement* squad = other.GetGameObject().GetComponent<TeamManagement>()) {
        squad->EntryTreadmill(*this);
    }
}

void Treadmill::OnTriggerExit(engine::Collider& other) {
    if (TeamManagement* squad = other.GetGameObject().GetComponent<TeamManagement>()) {
        squad->ExitTreadmill(*this);
    }
}

void Treadmill::SwitchTreadmill() {
    // All pieces go off first, so a repeated call after a direction change leaves no old piece
    // showing.
    for (const engine::Ref<engine::GameObject>& piece : treadmillPieces) {
        if (engine::GameObject* object = piece.Get()) {
            object->SetActive(false);
        }
    }
    const size_t index = static_cast<size_t>(direction);
    // Backward is 1 and shows the second piece; with only one piece listed, nothing is shown.
    if (index < treadmillPieces.size()) {
        if (engine::GameObject* shown = treadmillPieces[index].Get()) {
            shown->SetActive(true);
        }
    }
}

} // namespace Game::Scripts::Gorvane
