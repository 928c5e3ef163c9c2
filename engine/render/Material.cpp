/*
 * Reads and writes a material's colour and main texture by property name. Two names lead to the
 * one colour and two others to the one texture, so a value set under either name of a pair is read
 * back under both. Each named accessor tests the name before it touches a field; a mismatch goes
 * to WarnUnknown, and a getter then still has to return some value.
 */
#include "engine/render/Material.h"

#include "engine/core/Log.h"

#include <string>

namespace engine {

namespace {
constexpr std::string_view Source = "engine.Material";
}

std::shared_ptr<Material> Material::Create(const Color& color, Shading shading) {
    return std::make_shared<Material>(color, shading);
}

bool Material::IsColorProperty(std::string_view property) const {
    return property == BaseColorProperty || property == ColorProperty;
}

bool Material::IsTextureProperty(std::string_view property) const {
    return property == BaseMapProperty || property == MainTexProperty;
}

// True for both kinds of name, so it does not promise that a given accessor fits: "_MainTex"
// passes here, yet GetColor("_MainTex") warns.
bool Material::HasProperty(std::string_view property) const {
    return IsColorProperty(property) || IsTextureProperty(property);
}

void Material::WarnUnknown(std::string_view property) const {
    Log::Warning(Source, "Material '" + _name + "' has no property '" + std::string(property) + "'");
}

Color Material::GetColor(std::string_view property) const {
    if (IsColorProperty(property)) {
        return _color;
    }
    WarnUnknown(property);
    // An unknown name looks the same as a truly black material to the caller; HasProperty tells
    // them apart without logging.
    return Color::Black();
}

void Material::SetColor(std::string_view property, const Color& color) {
    if (IsColorProperty(property)) {
        _color = color;
        return;
    }
    WarnUnknown(property);
}

void Material::SetTexture(std::string_view property, std::shared_ptr<const Texture> texture) {
    if (IsTextureProperty(property)) {
        // A null pointer is stored like any other and leaves the material without a texture.
        _texture = std::move(texture);
        return;
    }
    WarnUnknown(property);
}

Vector2 Material::GetTextureOffset(std::string_view property) const {
    if (IsTextureProperty(property)) {
        return _textureOffset;
    }
    WarnUnknown(property);
    return {};
}

void Material::SetTextureOffset(std::string_view property, Vector2 offset) {
    if (IsTextureProperty(property)) {
        _textureOffset = offset;
        return;
    }
    WarnUnknown(property);
}

Vector2 Material::GetTextureScale(std::string_view property) const {
    if (IsTextureProperty(property)) {
        return _textureScale;
    }
    WarnUnknown(property);
    // One, not zero, so that coordinates multiplied by the result stay as they were.
    return Vector2::One();
}

void Material::SetTextureScale(std::string_view property, Vector2 scale) {
    if (IsTextureProperty(property)) {
        _textureScale = scale;
        return;
    }
    WarnUnknown(property);
}

} // namespace engine
