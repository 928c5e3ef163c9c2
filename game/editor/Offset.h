/*
 * A plain record that ties a name and a number to a label and binds the three to string keys,
 * which renaming a member does not change.
 */
#pragma once

#include "engine/core/Object.h"
#include "engine/data/TypeBuilder.h"
#include "engine/ui/Label.h"

#include <string>

namespace Game::Scripts::UI::Components {

// One axis row of the camera view.
struct Offset {
    std::string offsetName;
    engine::Ref<engine::ui::Label> text;
    float offset = 0.0f;

    static void Declare(engine::TypeBuilder<Offset>& type) {
        type.Field("offsetName", &Offset::offsetName)
            .Field("text", &Offset::text)
            .Field("offset", &Offset::offset);
    }
};

} // namespace Game::Scripts::UI::Components
