/*
 * Finds pictures by name in one list that remembers failures as well as sprites. A name asked for
 * the first time is checked and loaded from disk, and the outcome is stored either way, so a null
 * sprite marks a name that was tried and failed. Sprites added in code go into the same list and
 * therefore win over files of that name.
 */
#include "engine/ui/SpriteLibrary.h"

#include "engine/core/ContentPath.h"
#include "engine/core/Log.h"
#include "engine/render/Image.h"
#include "engine/render/Texture.h"
#include "engine/ui/Sprite.h"

namespace engine::ui {

namespace {
constexpr std::string_view Source = "engine.ui.SpriteLibrary";

std::shared_ptr<const Sprite> LoadSprite(const std::string& name, const std::string& path) {
    std::optional<engine::Image> image = engine::Image::LoadPng(path);
    if (!image || image->Empty()) {
        Log::Error(Source, path + ": not a readable PNG picture");
        return nullptr;
    }
    // Image rows run top to bottom, texture rows bottom to top.
    image->FlipRows();
    auto texture = std::make_shared<Texture>(image->Width(), image->Height(), TextureFormat::Rgba8,
                                             std::move(image->Bytes()));
    // Clamping keeps filtering at one border from blending in the opposite edge.
    texture->SetWrap(TextureWrap::Clamp);
    texture->SetMipmaps(false);
    return std::make_shared<const Sprite>(name, std::move(texture));
}
} // namespace

SpriteLibrary& SpriteLibrary::Get() {
    return Runtime::Get().Service<SpriteLibrary>();
}

void SpriteLibrary::SetDirectory(std::string directory) {
    _directory = std::move(directory);
    // Only failures are forgotten, so they are tried again in the new directory; sprites already
    // loaded from the old one stay.
    std::erase_if(_entries, [](const Entry& entry) { return entry.sprite == nullptr; });
}

std::shared_ptr<const Sprite> SpriteLibrary::Find(std::string_view name) {
    for (const Entry& entry : _entries) {
        if (entry.name == name) {
            return entry.sprite;
        }
    }
    Entry entry{std::string(name), nullptr};
    if (!IsValidName(name)) {
        Log::Error(Source,
                   "'" + entry.name + "' is not a picture name (letters, digits, '_', '-' and '/' only)");
    } else {
        entry.sprite = LoadSprite(entry.name, _directory + "/" + entry.name + ".png");
    }
    // Stored even when null, so a bad name costs one attempt and one log line.
    _entries.push_back(entry);
    return entry.sprite;
}

void SpriteLibrary::Add(std::shared_ptr<const Sprite> sprite) {
    if (sprite == nullptr) {
        return;
    }
    for (Entry& entry : _entries) {
        if (entry.name == sprite->Name()) {
            entry.sprite = std::move(sprite);
            return;
        }
    }
    // Braced initialisers run left to right, so the name is copied before the pointer is moved
    // from.
    _entries.push_back({sprite->Name(), std::move(sprite)});
}

bool SpriteLibrary::IsValidName(std::string_view name) {
    return ContentPath::IsValidRelativeName(name);
}

} // namespace engine::ui
