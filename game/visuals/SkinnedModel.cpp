/*
 * Builds a blocky humanoid out of primitive shapes and keeps track of which material slot each
 * shape draws from. Awake runs Build once: it looks up one material per colour field, lays out a
 * tree of pivots (hips, spine, head, arms, legs) and hangs shapes on them, choosing weapon and
 * headgear by switch. Each shape's renderer is stored in _parts with its slot. SetMaterial later
 * walks that list, so one call repaints the parts of a slot without touching the model's
 * structure.
 */
#include "game/visuals/SkinnedModel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ModelBuilder.h"
#include "engine/render/Primitives.h"
#include "engine/render/Renderer.h"
#include "game/visuals/MaterialLibrary.h"

#include <string>

namespace Game::Visuals {

namespace {

using engine::PrimitiveType;
using engine::Transform;
using engine::Vector3;
using Scripts::Gorvane::Soldiers::WeaponType;

constexpr std::string_view Source = "Game.Visuals.SkinnedModel";
// The most parts a model has (body, weapon, headgear, pads and pack), so the list grows once.
constexpr size_t PartCapacity = 32;

} // namespace

// Ties each headgear value to its text name. A new headgear needs an entry here and a case in
// Build's switch, which has no default and would leave the head without hair or hat.
void DeclareEnum(engine::EnumBuilder<SkinnedModel::Headgear>& names) {
    using H = SkinnedModel::Headgear;
    names.Value("None", H::None)
        .Value("Cap", H::Cap)
        .Value("Hood", H::Hood)
        .Value("Beret", H::Beret)
        .Value("Helmet", H::Helmet)
        .Value("VisorHelmet", H::VisorHelmet)
        .Value("Bandana", H::Bandana)
        .Value("HeavyHelmet", H::HeavyHelmet)
        .Value("CrestHelmet", H::CrestHelmet)
        .Value("Horns", H::Horns);
}

// Makes the look of the model settable by field name. Build reads these fields once, from Awake,
// so they have to be filled in before then; a later change to a colour field does not reach the
// parts.
void SkinnedModel::Declare(engine::TypeBuilder<SkinnedModel>& type) {
    type.Field("uniform", &SkinnedModel::uniform)
        .Field("gear", &SkinnedModel::gear)
        .Field("skin", &SkinnedModel::skin)
        .Field("dark", &SkinnedModel::dark)
        .Field("headgear", &SkinnedModel::headgear)
        .Field("weapon", &SkinnedModel::weapon)
        .Field("size", &SkinnedModel::size)
        .Field("bulk", &SkinnedModel::bulk)
        .Field("shoulderPads", &SkinnedModel::shoulderPads)
        .Field("backpack", &SkinnedModel::backpack);
}

// The range check comes before the cast because a negative index turned into size_t would become a
// huge one. The returned pointer is not owned by the caller: the slot's shared_ptr keeps the
// material alive, and SetMaterial can replace it.
const engine::Material* SkinnedModel::GetMaterial(int index) const {
    return index >= 0 && index < SlotCount ? _materials[static_cast<size_t>(index)].get() : nullptr;
}

// Meant for use after Awake, since Build refills all four slots from the colour fields.
void SkinnedModel::SetMaterial(int index, std::shared_ptr<engine::Material> material) {
    if (index < 0 || index >= SlotCount) {
        engine::Log::Warning(Source,
                             "No material slot " + std::to_string(index) + " on " + GetGameObject().Name());
        return;
    }
    // Swaps the pointer in this model's slot rather than editing the material, so other users of
    // the same library material keep their look.
    _materials[static_cast<size_t>(index)] = material;
    for (const auto& [slot, renderer] : _parts) {
        if (slot == index && renderer) {
            renderer->SetSharedMaterial(material);
        }
    }
}

void SkinnedModel::Awake() {
    Build();
}

// Materials come first, then the pivots, then the shapes, because each shape takes its material
// from _materials and its place from a pivot that must already exist.
void SkinnedModel::Build() {
    MaterialLibrary& library = MaterialLibrary::Get();
    // Only the colour is set; the rest of the look stays at its defaults.
    const auto shared = [&library](const engine::Color& color) {
        MaterialLibrary::Look look;
        look.color = color;
        return library.Find(look);
    };
    // The order has to match the Slot enum, as the slot value is the index: gear is second because
    // Gear is 1.
    _materials = {shared(uniform), shared(gear), shared(skin), shared(dark)};
    _parts.clear();
    _parts.reserve(PartCapacity);
    engine::ModelBuilder model("Model", &GetTransform());
    model.SetMaterialMaker(library.Maker());
    // Scaling the root lets the measures below stay as for size 1. With size 2 the hips pivot at
    // 0.9 stands 1.8 above the root.
    model.RootTransform().SetLocalScale(Vector3::One() * size);
    const auto part = [&](const char* name, PrimitiveType shape, Slot slot, const Vector3& position,
                          const Vector3& scale, Transform& parent, const Vector3& euler = Vector3::Zero()) {
        // Position, scale and euler are relative to the given pivot. White is only a placeholder
        // colour, since the slot's material is set on the renderer right after.
        Transform& made = model.Shape(name, shape, engine::Color::White(), position, scale, euler, &parent);
        // Shape draws with a mesh renderer: asked for by its own (final) type, a key compare.
        if (auto* renderer = made.GetGameObject().GetComponent<engine::MeshRenderer>()) {
            renderer->SetSharedMaterial(_materials[slot]);
            // A shape missing from this list would keep its first material when SetMaterial
            // replaces the slot.
            _parts.emplace_back(slot, renderer);
        }
        return &made;
    };
    // Bulk widens but never lengthens: at 1.5 the torso is 0.46 * 1.5 = 0.69 wide and still 0.5
    // high.
    const float w = bulk;

    // Body, to the humanoid bones.
    Transform& hips = model.Pivot("Hips", {0.0f, 0.9f, 0.0f});
    part("Pelvis", PrimitiveType::Cube, Dark, {}, {0.42f * w, 0.2f, 0.26f}, hips);
    Transform& spine = model.Pivot("Spine", {0.0f, 0.1f, 0.0f}, &hips);
    part("Torso", PrimitiveType::Cube, Uniform, {0.0f, 0.25f, 0.0f}, {0.46f * w, 0.5f, 0.28f * w}, spine);
    part("Belt", PrimitiveType::Cube, Dark, {0.0f, 0.02f, 0.0f}, {0.48f * w, 0.07f, 0.3f * w}, spine);
    // Offsets add up along the chain: 0.9 + 0.1 + 0.55 puts the head pivot 1.55 above the root,
    // and the face centre 0.16 higher at 1.71, before size.
    Transform& head = model.Pivot("Head", {0.0f, 0.55f, 0.0f}, &spine);
    part("Face", PrimitiveType::Sphere, Skin, {0.0f, 0.16f, 0.0f}, {0.3f, 0.3f, 0.3f}, head);
    // The side is the sign that mirrors the x offsets, -1 for left and 1 for right. The shoulder
    // moves outward with bulk, while sleeve and hand keep fixed distances from it.
    for (const auto& [name, side] : {std::pair{"LeftArm", -1.0f}, std::pair{"RightArm", 1.0f}}) {
        Transform& arm = model.Pivot(name, {side * 0.25f * w, 0.46f, 0.0f}, &spine);
        // The 90 degree turn about z lays the capsule's y axis along x, so the arm points straight
        // out sideways.
        part(side < 0.0f ? "LeftSleeve" : "RightSleeve", PrimitiveType::Capsule, Uniform,
             {side * 0.22f, 0.0f, 0.0f}, {0.13f * w, 0.2f, 0.13f * w}, arm, {0.0f, 0.0f, 90.0f});
        part(side < 0.0f ? "LeftHand" : "RightHand", PrimitiveType::Sphere, Skin, {side * 0.45f, 0.0f, 0.0f},
             {0.11f, 0.11f, 0.11f}, arm);
        if (side > 0.0f) {
            // The same 0.45 offset as the right hand, so the weapon sits in the hand and follows
            // the arm. A weapon value without a case leaves this pivot empty.
            Transform& gun = model.Pivot("Gun", {0.45f, 0.0f, 0.0f}, &arm);
            // The weapon lies along the arm (+x in the bind pose), the muzzle end outward.
            switch (weapon) {
            // Weapons have no slot of their own: they borrow Dark, Gear and Skin, so replacing one
            // of those materials recolours weapon parts along with the body.
            case WeaponType::Hand:
                part("Stone", PrimitiveType::Sphere, Dark, {0.06f, 0.0f, 0.0f}, {0.15f, 0.13f, 0.14f}, gun);
                break;
            case WeaponType::Arc:
                // Left unturned, the bow stands along y, across the arm, with its string nearer to
                // the hand.
                part("Bow", PrimitiveType::Cylinder, Gear, {0.06f, 0.0f, 0.0f}, {0.05f, 0.36f, 0.05f}, gun);
                part("String", PrimitiveType::Cube, Skin, {0.0f, 0.0f, 0.0f}, {0.01f, 0.68f, 0.01f}, gun);
                break;
            case WeaponType::Crossbow:
                part("Stock", PrimitiveType::Cube, Gear, {0.14f, 0.0f, 0.0f}, {0.4f, 0.07f, 0.07f}, gun);
                part("Limbs", PrimitiveType::Cube, Dark, {0.3f, 0.0f, 0.0f}, {0.05f, 0.05f, 0.55f}, gun);
                break;
            case WeaponType::Gun:
                part("Barrel", PrimitiveType::Cube, Dark, {0.15f, 0.0f, 0.05f}, {0.5f, 0.1f, 0.08f}, gun);
                break;
            case WeaponType::Pistol:
                part("Slide", PrimitiveType::Cube, Dark, {0.1f, 0.03f, 0.0f}, {0.26f, 0.09f, 0.07f}, gun);
                part("Grip", PrimitiveType::Cube, Gear, {0.02f, -0.06f, 0.0f}, {0.07f, 0.14f, 0.06f}, gun);
                break;
            case WeaponType::Uzi:
                part("Body", PrimitiveType::Cube, Dark, {0.14f, 0.0f, 0.0f}, {0.36f, 0.13f, 0.09f}, gun);
                part("Magazine", PrimitiveType::Cube, Gear, {0.1f, -0.14f, 0.0f}, {0.07f, 0.22f, 0.06f}, gun);
                break;
            case WeaponType::Ak47:
                part("Receiver", PrimitiveType::Cube, Dark, {0.22f, 0.0f, 0.0f}, {0.75f, 0.1f, 0.08f}, gun);
                part("Magazine", PrimitiveType::Cube, Dark, {0.24f, -0.13f, 0.0f}, {0.08f, 0.2f, 0.06f}, gun,
                     {0.0f, 0.0f, -15.0f});
                part("Stock", PrimitiveType::Cube, Gear, {-0.12f, -0.02f, 0.0f}, {0.22f, 0.12f, 0.07f}, gun);
                break;
            case WeaponType::MachineGun:
                part("Receiver", PrimitiveType::Cube, Dark, {0.25f, 0.0f, 0.0f}, {0.7f, 0.16f, 0.14f}, gun);
                // Turned about z so that the cylinder's axis runs along the arm; the drum below is
                // turned about x instead, which points its axis along z.
                part("Barrel", PrimitiveType::Cylinder, Dark, {0.72f, 0.02f, 0.0f}, {0.06f, 0.25f, 0.06f},
                     gun, {0.0f, 0.0f, 90.0f});
                part("Drum", PrimitiveType::Cylinder, Gear, {0.2f, -0.14f, 0.0f}, {0.2f, 0.06f, 0.2f}, gun,
                     {90.0f, 0.0f, 0.0f});
                break;
            case WeaponType::Bomb1:
                part("Bomb", PrimitiveType::Sphere, Dark, {0.1f, 0.0f, 0.0f}, {0.26f, 0.26f, 0.26f}, gun);
                part("Fuse", PrimitiveType::Cylinder, Gear, {0.1f, 0.15f, 0.0f}, {0.03f, 0.05f, 0.03f}, gun);
                break;
            }
        }
    }
    // Here x is both the offset and the side: its sign picks the part names, and bulk spreads the
    // legs apart.
    for (const auto& [name, x] : {std::pair{"LeftLeg", -0.12f}, std::pair{"RightLeg", 0.12f}}) {
        Transform& leg = model.Pivot(name, {x * w, -0.05f, 0.0f}, &hips);
        part(x < 0.0f ? "LeftTrouser" : "RightTrouser", PrimitiveType::Capsule, Uniform, {0.0f, -0.3f, 0.0f},
             {0.16f * w, 0.3f, 0.16f * w}, leg);
        // The leg pivot is at 0.9 - 0.05 = 0.85, so the boot's centre ends up 0.07 above the root,
        // shifted slightly forward.
        part(x < 0.0f ? "LeftBoot" : "RightBoot", PrimitiveType::Cube, Dark, {0.0f, -0.78f, 0.04f},
             {0.17f * w, 0.12f, 0.26f}, leg);
    }

    // What tells one soldier level from another at a glance.
    switch (headgear) {
    // A bare head still gets a part in the Gear slot, so the gear colour is the hair colour here.
    case Headgear::None:
        part("Hair", PrimitiveType::Sphere, Gear, {0.0f, 0.22f, -0.03f}, {0.31f, 0.2f, 0.31f}, head);
        break;
    case Headgear::Cap:
        part("Cap", PrimitiveType::Sphere, Gear, {0.0f, 0.25f, 0.0f}, {0.33f, 0.16f, 0.33f}, head);
        part("Brim", PrimitiveType::Cube, Gear, {0.0f, 0.23f, 0.17f}, {0.28f, 0.03f, 0.16f}, head);
        break;
    case Headgear::Hood:
        part("Hood", PrimitiveType::Sphere, Gear, {0.0f, 0.19f, -0.05f}, {0.38f, 0.38f, 0.36f}, head);
        part("HoodTip", PrimitiveType::Sphere, Gear, {0.0f, 0.3f, -0.2f}, {0.12f, 0.12f, 0.14f}, head);
        break;
    case Headgear::Beret:
        // The sideways shift and the tilt go together, so the beret droops to one side.
        part("Beret", PrimitiveType::Sphere, Gear, {0.05f, 0.29f, 0.0f}, {0.38f, 0.11f, 0.35f}, head,
             {0.0f, 0.0f, -14.0f});
        break;
    case Headgear::Helmet:
        part("Helmet", PrimitiveType::Sphere, Gear, {0.0f, 0.24f, -0.01f}, {0.38f, 0.25f, 0.38f}, head);
        break;
    case Headgear::VisorHelmet:
        part("Helmet", PrimitiveType::Sphere, Gear, {0.0f, 0.24f, -0.01f}, {0.38f, 0.26f, 0.38f}, head);
        part("Visor", PrimitiveType::Cube, Dark, {0.0f, 0.18f, 0.14f}, {0.27f, 0.07f, 0.06f}, head);
        break;
    case Headgear::Bandana:
        part("Band", PrimitiveType::Cylinder, Gear, {0.0f, 0.24f, 0.0f}, {0.33f, 0.04f, 0.33f}, head);
        part("Knot", PrimitiveType::Cube, Gear, {0.0f, 0.2f, -0.19f}, {0.06f, 0.16f, 0.04f}, head,
             {20.0f, 0.0f, 0.0f});
        break;
    case Headgear::HeavyHelmet:
        part("Helmet", PrimitiveType::Sphere, Gear, {0.0f, 0.24f, -0.01f}, {0.44f, 0.3f, 0.44f}, head);
        part("Rim", PrimitiveType::Cylinder, Gear, {0.0f, 0.18f, 0.0f}, {0.48f, 0.02f, 0.48f}, head);
        part("Visor", PrimitiveType::Cube, Dark, {0.0f, 0.16f, 0.15f}, {0.28f, 0.08f, 0.05f}, head);
        break;
    case Headgear::CrestHelmet:
        part("Helmet", PrimitiveType::Sphere, Gear, {0.0f, 0.24f, -0.01f}, {0.42f, 0.28f, 0.42f}, head);
        // The crest uses the Uniform slot, so it changes with the torso and limbs when that
        // material is replaced.
        part("Crest", PrimitiveType::Cube, Uniform, {0.0f, 0.4f, -0.02f}, {0.07f, 0.18f, 0.4f}, head);
        part("Visor", PrimitiveType::Cube, Dark, {0.0f, 0.17f, 0.15f}, {0.28f, 0.07f, 0.05f}, head);
        break;
    case Headgear::Horns:
        part("Helmet", PrimitiveType::Sphere, Gear, {0.0f, 0.24f, -0.01f}, {0.4f, 0.27f, 0.4f}, head);
        // The horns are mirrored in x and in angle, and they share the Skin slot with face and
        // hands.
        part("LeftHorn", PrimitiveType::Capsule, Skin, {-0.22f, 0.36f, 0.0f}, {0.07f, 0.13f, 0.07f}, head,
             {0.0f, 0.0f, 35.0f});
        part("RightHorn", PrimitiveType::Capsule, Skin, {0.22f, 0.36f, 0.0f}, {0.07f, 0.13f, 0.07f}, head,
             {0.0f, 0.0f, -35.0f});
        break;
    }
    // The pads hang on the spine rather than on the arms, so they stay put when an arm pivot
    // turns. Their offset grows with bulk, like the shoulders'.
    if (shoulderPads) {
        part("LeftPad", PrimitiveType::Sphere, Gear, {-0.27f * w, 0.48f, 0.0f}, {0.2f * w, 0.12f, 0.24f},
             spine);
        part("RightPad", PrimitiveType::Sphere, Gear, {0.27f * w, 0.48f, 0.0f}, {0.2f * w, 0.12f, 0.24f},
             spine);
    }
    if (backpack) {
        // Negative z is the back, opposite to brim and visor. The offset scales with bulk because
        // the torso's depth does: at 1.5 the pack's centre moves from -0.2 to -0.3.
        part("Pack", PrimitiveType::Cube, Gear, {0.0f, 0.28f, -0.2f * w}, {0.34f * w, 0.4f, 0.16f}, spine);
    }
}

} // namespace Game::Visuals
