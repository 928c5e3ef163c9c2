#pragma once

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"

#include <memory>
#include <string>
#include <string_view>

namespace engine {

class Texture;

enum class Shading { Lit, Unlit };
// Opaque materials turn transparent on their own while their main colour's alpha is below 1,
// so that fading scenery needs no set-up.
enum class SurfaceType { Opaque, Transparent };
enum class BlendMode { Alpha, Additive };
enum class CullMode { Back, Off };

// How a surface looks: a main colour with alpha, lit by the sun or not, and an optional main
// texture with a scrollable offset. Materials are values; renderers share them until one asks
// for its own instance (Renderer::GetMaterial).
class Material {
public:
    // Property names of the main colour and the main texture, as authored data names them.
    static constexpr std::string_view BaseColorProperty = "_BaseColor";
    static constexpr std::string_view ColorProperty = "_Color";
    static constexpr std::string_view BaseMapProperty = "_BaseMap";
    static constexpr std::string_view MainTexProperty = "_MainTex";

    Material() = default;
    explicit Material(const Color& color, Shading shading = Shading::Lit)
        : _color(color), _shading(shading) {}
    static std::shared_ptr<Material> Create(const Color& color, Shading shading = Shading::Lit);

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }

    const Color& GetColor() const { return _color; }
    void SetColor(const Color& color) { _color = color; }
    // By property name; unknown names log a warning and change nothing.
    Color GetColor(std::string_view property) const;
    void SetColor(std::string_view property, const Color& color);
    bool HasProperty(std::string_view property) const;

    const std::shared_ptr<const Texture>& MainTexture() const { return _texture; }
    void SetMainTexture(std::shared_ptr<const Texture> texture) { _texture = std::move(texture); }
    void SetTexture(std::string_view property, std::shared_ptr<const Texture> texture);

    Vector2 MainTextureOffset() const { return _textureOffset; }
    void SetMainTextureOffset(Vector2 offset) { _textureOffset = offset; }
    Vector2 MainTextureScale() const { return _textureScale; }
    void SetMainTextureScale(Vector2 scale) { _textureScale = scale; }
    Vector2 GetTextureOffset(std::string_view property) const;
    void SetTextureOffset(std::string_view property, Vector2 offset);
    Vector2 GetTextureScale(std::string_view property) const;
    void SetTextureScale(std::string_view property, Vector2 scale);

    Shading GetShading() const { return _shading; }
    void SetShading(Shading shading) { _shading = shading; }
    SurfaceType Surface() const { return _surface; }
    void SetSurface(SurfaceType surface) { _surface = surface; }
    BlendMode Blend() const { return _blend; }
    void SetBlend(BlendMode blend) { _blend = blend; }
    CullMode Cull() const { return _cull; }
    void SetCull(CullMode cull) { _cull = cull; }
    bool ReceivesFog() const { return _fog; }
    void SetReceivesFog(bool fog) { _fog = fog; }

    bool IsTransparent() const { return _surface == SurfaceType::Transparent || _color.a < 0.999f; }

private:
    bool IsColorProperty(std::string_view property) const;
    bool IsTextureProperty(std::string_view property) const;
    void WarnUnknown(std::string_view property) const;

    std::string _name = "Material";
    Color _color = Color::White();
    Shading _shading = Shading::Lit;
    SurfaceType _surface = SurfaceType::Opaque;
    BlendMode _blend = BlendMode::Alpha;
    CullMode _cull = CullMode::Back;
    bool _fog = true;
    std::shared_ptr<const Texture> _texture;
    Vector2 _textureOffset;
    Vector2 _textureScale = Vector2::One();
};

} // namespace engine
