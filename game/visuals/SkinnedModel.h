#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/data/TypeBuilder.h"
#include "game/squad/WeaponType.h"

#include <array>
#include <memory>
#include <utility>
#include <vector>

namespace engine {
class Material;
class Renderer;
} // namespace engine

namespace Game::Visuals {

// A humanoid model built from primitives to the humanoid bone names, whose parts draw from a
// short list of material slots the way a skinned mesh draws from its material list: replacing a
// slot's material recolours every part of that slot (a dead soldier's uniform turning grey).
class SkinnedModel final : public engine::Component {
public:
    enum class Headgear {
        None,
        Cap,
        Hood,
        Beret,
        Helmet,
        VisorHelmet,
        Bandana,
        HeavyHelmet,
        CrestHelmet,
        Horns
    };
    // Material slots, in list order.
    enum Slot { Uniform = 0, Gear = 1, Skin = 2, Dark = 3 };
    static constexpr int SlotCount = 4;

    engine::Color uniform = engine::Color::FromBytes(64, 132, 220);
    engine::Color gear = engine::Color::FromBytes(40, 90, 160); // headgear, hair, pads, pack
    engine::Color skin = engine::Color::FromBytes(241, 194, 150);
    engine::Color dark = engine::Color::FromBytes(52, 56, 64); // boots and weapon
    Headgear headgear = Headgear::Helmet;
    Scripts::Gorvane::Soldiers::WeaponType weapon = Scripts::Gorvane::Soldiers::WeaponType::Gun;
    float size = 1.0f; // uniform scale of the whole model
    float bulk = 1.0f; // width of the torso and limbs
    bool shoulderPads = false;
    bool backpack = false;

    int MaterialCount() const { return SlotCount; }
    // The slot's material; null before the model is built or for a slot outside the list.
    const engine::Material* GetMaterial(int index) const;
    // Every part of that slot draws `material` from now on; an index outside the list is ignored
    // with a warning.
    void SetMaterial(int index, std::shared_ptr<engine::Material> material);

    void Awake() override;

    static void Declare(engine::TypeBuilder<SkinnedModel>& type);

private:
    void Build();

    std::array<std::shared_ptr<engine::Material>, SlotCount> _materials;
    std::vector<std::pair<int, engine::Ref<engine::Renderer>>> _parts;
};

void DeclareEnum(engine::EnumBuilder<SkinnedModel::Headgear>& names);

} // namespace Game::Visuals
