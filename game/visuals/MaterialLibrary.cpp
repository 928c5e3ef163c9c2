/*
 * Caches materials and striped textures by value, so equal requests get the same object. Find and
 * Stripes each build a key from what shapes the result, look it up, and create and store an entry
 * on a miss. Requests containing NaN skip the cache and get a fresh object. Maker wraps Find for
 * model builders.
 */
#include "game/visuals/MaterialLibrary.h"

#include "engine/render/ProceduralTextures.h"
#include "engine/render/Texture.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>

namespace Game::Visuals {

namespace {

// The running seed is shifted into the result, so the order of the mixed values matters: swapping
// red and blue normally gives another hash.
size_t Mix(size_t seed, size_t value) {
    return seed ^ (value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2));
}

size_t MixFloat(size_t seed, float value) {
    // 0 and -0 are the same colour and must land in the same bucket.
    uint32_t bits = 0;
    if (value != 0.0f) {
        std::memcpy(&bits, &value, sizeof bits);
    }
    return Mix(seed, bits);
}

size_t MixColor(size_t seed, const engine::Color& color) {
    return MixFloat(MixFloat(MixFloat(MixFloat(seed, color.r), color.g), color.b), color.a);
}

// NaN never equals itself: such a look could never be found again and would pile up.
bool Comparable(const engine::Color& color) {
    return !std::isnan(color.r) && !std::isnan(color.g) && !std::isnan(color.b) && !std::isnan(color.a);
}

} // namespace

size_t MaterialLibrary::KeyHash::operator()(const Key& key) const {
    size_t seed = MixColor(std::hash<std::string>{}(key.name), key.color);
    // Packs both enums into one number: shading 1 with blend 1 gives 5, shading 0 with blend 1
    // gives 1. A clash would only cost time, since key equality still compares the fields.
    seed = Mix(seed, static_cast<size_t>(key.shading) * 4 + static_cast<size_t>(key.blend));
    // Textures count by address, not content, so two identical but separate textures lead to two
    // materials. Stripes returning the same texture for equal requests is what lets striped looks
    // share.
    seed = Mix(seed, std::hash<const engine::Texture*>{}(key.texture));
    return MixFloat(MixFloat(seed, key.textureScale.x), key.textureScale.y);
}

size_t MaterialLibrary::StripeKeyHash::operator()(const StripeKey& key) const {
    return MixColor(static_cast<size_t>(key.bands), key.color);
}

MaterialLibrary& MaterialLibrary::Get() {
    return engine::Runtime::Get().Service<MaterialLibrary>();
}

std::shared_ptr<engine::Material> MaterialLibrary::Find(const Look& look, const std::string& name) {
    // Captures by reference, so it may only run inside this call.
    const auto make = [&look, &name] {
        auto material = engine::Material::Create(look.color, look.shading);
        material->SetBlend(look.blend);
        if (look.texture) {
            material->SetMainTexture(look.texture);
            material->SetMainTextureScale(look.textureScale);
        }
        if (!name.empty()) {
            material->SetName(name);
        }
        return material;
    };
    if (!Comparable(look.color) || std::isnan(look.textureScale.x) || std::isnan(look.textureScale.y)) {
        return make();
    }
    // Without a texture the scale has no effect, so it is fixed at one: untextured looks with
    // scales (2, 3) and (1, 1) share an entry. The name is part of the key because it is set at
    // creation; one look under two names makes two materials.
    Key key{look.color,
            look.shading,
            look.blend,
            look.texture.get(),
            look.texture ? look.textureScale : engine::Vector2::One(),
            name};
    const auto found = _materials.find(key);
    if (found != _materials.end()) {
        return found->second;
    }
    // Building reads the look and name, not the key, so it does not matter whether the key is
    // moved first.
    return _materials.emplace(std::move(key), make()).first->second;
}

std::shared_ptr<const engine::Texture> MaterialLibrary::Stripes(int bands, const engine::Color& color) {
    if (!Comparable(color)) {
        return engine::ProceduralTextures::Stripes(64, bands, engine::Color::White(), color);
    }
    const StripeKey key{bands, color};
    const auto found = _stripes.find(key);
    if (found != _stripes.end()) {
        return found->second;
    }
    return _stripes
        .emplace(key, engine::ProceduralTextures::Stripes(64, bands, engine::Color::White(), color))
        .first->second;
}

engine::ModelBuilder::MaterialMaker MaterialLibrary::Maker() {
    // Holds a plain pointer to the library, so the maker must not outlive it. Blend and texture
    // stay at their defaults: alpha and none.
    return [this](const engine::Color& color, engine::Shading shading, const std::string& name) {
        Look look;
        look.color = color;
        look.shading = shading;
        return Find(look, name);
    };
}

} // namespace Game::Visuals
