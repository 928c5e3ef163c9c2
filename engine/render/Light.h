#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Vector3.h"

namespace engine {

template <typename T>
class TypeBuilder;
template <typename E>
class EnumBuilder;

enum class LightShadows { None, Hard, Soft };
void DeclareEnum(EnumBuilder<LightShadows>& names);

// A directional light: the sun. It shines along its transform's forward; the game turns it by
// rotating the transform.
class Light final : public Component {
public:
    // The first enabled light, or nullptr.
    static Light* Sun();

    const Color& GetColor() const { return _color; }
    void SetColor(const Color& color) { _color = color; }
    float Intensity() const { return _intensity; }
    void SetIntensity(float intensity) { _intensity = intensity; }
    LightShadows Shadows() const { return _shadows; }
    void SetShadows(LightShadows shadows) { _shadows = shadows; }
    // 0 leaves shadowed surfaces fully lit, 1 leaves them with the ambient light only.
    float ShadowStrength() const { return _shadowStrength; }
    void SetShadowStrength(float strength);

    // The direction the light travels, in world space.
    Vector3 Direction() const;

    void OnEnable() override;
    void OnDisable() override;

    static void Declare(TypeBuilder<Light>& type);

private:
    Color _color = Color::FromBytes(255, 246, 228);
    float _intensity = 0.85f;
    LightShadows _shadows = LightShadows::Soft;
    float _shadowStrength = 0.6f;
};

} // namespace engine
