#pragma once

#include "engine/core/Vector2.h"
#include "engine/ui/Rect.h"

#include <memory>
#include <string>

namespace engine {
class Texture;
}

namespace engine::ui {

// A picture for UI images: a texture, or a part of one given by its texture coordinates.
class Sprite {
public:
    Sprite(std::string name, std::shared_ptr<const Texture> texture, Rect uv = {{0.0f, 0.0f}, {1.0f, 1.0f}});

    const std::string& Name() const { return _name; }
    const std::shared_ptr<const Texture>& GetTexture() const { return _texture; }
    const Rect& Uv() const { return _uv; }
    // The picture's size in texture pixels.
    Vector2 PixelSize() const;

private:
    std::string _name;
    std::shared_ptr<const Texture> _texture;
    Rect _uv;
};

} // namespace engine::ui
