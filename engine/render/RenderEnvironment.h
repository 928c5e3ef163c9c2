#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"

namespace engine {

template <typename T>
class TypeBuilder;

// A scene's sky, ambient light and fog as authored data; applied when it comes to life.
class RenderEnvironment final : public Component {
public:
    Color ambientSky = Color::FromBytes(186, 208, 232);
    Color ambientGround = Color::FromBytes(120, 112, 100);
    bool fog = true;
    Color fogColor = Color::FromBytes(170, 206, 236);
    float fogStart = 60.0f;
    float fogEnd = 160.0f;

    void Awake() override;

    static void Declare(TypeBuilder<RenderEnvironment>& type);
};

} // namespace engine
