/*
 * Each frame pushes a normalised value into an image, as long as the image reference resolves.
 */
#include "framework/uielements/ImageFillSetter.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "framework/uielements/NormalizedPosition.h"

namespace PlimsettGame::UIElements {

void ImageFillSetter::Update() {
    engine::ui::Image* target = image.Get();
    if (target == nullptr) {
        if (!_reportedMissing) {
            _reportedMissing = true;
            engine::Log::Warning(TypeName(), GetGameObject().Name() + ": no image to fill.");
        }
        return;
    }
    // Clearing the flag lets a later loss of the image be reported again.
    _reportedMissing = false;
    target->SetFillAmount(NormalizedPosition(variable, min, max));
}

} // namespace PlimsettGame::UIElements
