#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/data/TypeBuilder.h"
#include "engine/ui/Image.h"
#include "framework/events/FloatReference.h"

namespace PlimsettGame::UIElements {

// Fills a UI image by a shared value's place between min and max, every frame.
class ImageFillSetter : public engine::Component {
public:
    VariablesReferences::FloatReference variable;
    VariablesReferences::FloatReference min;
    VariablesReferences::FloatReference max;
    engine::Ref<engine::ui::Image> image;

    void Update() override;

    static void Declare(engine::TypeBuilder<ImageFillSetter>& type) {
        type.Field("variable", &ImageFillSetter::variable)
            .Field("min", &ImageFillSetter::min)
            .Field("max", &ImageFillSetter::max)
            .Field("image", &ImageFillSetter::image);
    }

private:
    bool _reportedMissing = false;
};

} // namespace PlimsettGame::UIElements
