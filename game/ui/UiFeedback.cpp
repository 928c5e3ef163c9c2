#include "game/ui/UiFeedback.h"

#include "engine/core/Runtime.h"
#include "framework/managers/FeedbackManager.h"
#include "framework/managers/SoundManager.h"

namespace Game::Scripts::UI {

void UiFeedback::Tap() {
    // Found, not created: a menu tap must not make managers the scene does not have.
    engine::Runtime& runtime = engine::Runtime::Get();
    if (auto* sounds = runtime.FindObjectOfType<PlimsettGame::Managers::SoundManager>()) {
        sounds->PlayEventSound(ClickSound);
    }
    if (auto* feedback = runtime.FindObjectOfType<PlimsettGame::Managers::FeedbackManager>()) {
        feedback->GenerateHaptic(PlimsettGame::Managers::HapticType::Selection);
    }
}

} // namespace Game::Scripts::UI
