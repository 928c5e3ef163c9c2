/*
 * Sizes a picture from its texture's pixels and the share of them its coordinates cover.
 */
#include "engine/ui/Sprite.h"

#include "engine/render/Texture.h"

namespace engine::ui {

Sprite::Sprite(std::string name, std::shared_ptr<const Texture> texture, Rect uv)
    : _name(std::move(name)), _texture(std::move(texture)), _uv(uv) {}

Vector2 Sprite::PixelSize() const {
    if (_texture == nullptr) {
        return {};
    }
    // A texture 256 wide with a uv width of 0.25 gives 64.
    return {static_cast<float>(_texture->Width()) * _uv.Width(),
            static_cast<float>(_texture->Height()) * _uv.Height()};
}

} // namespace engine::ui
