/*
 * Composes soldiers, trees, rocks and crates from coloured primitives. Each builder makes a
 * "Model" root under the given parent, takes its materials from the shared library, so models in
 * the same colours reuse them, and returns the root. The soldier is the one model with joints: its
 * meshes hang from nested pivots, so turning a pivot carries everything below it. The shared
 * animation controller is fetched separately, and attaching it is left to the caller.
 */
#include "game/visuals/GameModels.h"

#include "engine/anim/HumanoidAnimationSet.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/render/ModelBuilder.h"
#include "engine/render/Primitives.h"
#include "game/visuals/MaterialLibrary.h"

#include <memory>
#include <string>
#include <utility>

namespace Game::Visuals {

namespace {

using engine::Color;
using engine::PrimitiveType;
using engine::Transform;
using engine::Vector3;

const Color Skin = Color::FromBytes(241, 194, 150);
const Color Boots = Color::FromBytes(52, 56, 64);

// One set of clips and controller for the whole run, owned by the runtime.
struct HumanoidLibrary final : engine::RuntimeService {
    engine::HumanoidAnimationSet set{"Humanoid"};
};

} // namespace

Transform& GameModels::Soldier(Transform& parent, const Color& uniform) {
    engine::ModelBuilder soldier("Model", &parent);
    soldier.SetMaterialMaker(MaterialLibrary::Get().Maker());
    // Offsets are relative to the parent pivot, so moving the hips moves the whole body. Heights
    // add up: hips 0.9, spine 0.9 + 0.1 = 1.0, head 1.0 + 0.55 = 1.55.
    Transform& hips = soldier.Pivot("Hips", {0.0f, 0.9f, 0.0f});
    soldier.Shape("Pelvis", PrimitiveType::Cube, Boots, {}, {0.42f, 0.2f, 0.26f}, {}, &hips);
    Transform& spine = soldier.Pivot("Spine", {0.0f, 0.1f, 0.0f}, &hips);
    soldier.Shape("Torso", PrimitiveType::Cube, uniform, {0.0f, 0.25f, 0.0f}, {0.46f, 0.5f, 0.28f}, {},
                  &spine);
    Transform& head = soldier.Pivot("Head", {0.0f, 0.55f, 0.0f}, &spine);
    soldier.Shape("Face", PrimitiveType::Sphere, Skin, {0.0f, 0.16f, 0.0f}, {0.3f, 0.3f, 0.3f}, {}, &head);
    // Darkening by 0.8 scales alpha as well, so 0.2 is added back: an opaque uniform ends at 1 *
    // 0.8 + 0.2 = 1.
    soldier.Shape("Helmet", PrimitiveType::Sphere, uniform * 0.8f + Color(0, 0, 0, 0.2f),
                  {0.0f, 0.24f, -0.01f}, {0.34f, 0.2f, 0.34f}, {}, &head);
    // Arms out along -x and +x (the T-pose the clips start from).
    for (const auto& [name, side] : {std::pair{"LeftArm", -1.0f}, std::pair{"RightArm", 1.0f}}) {
        // The side mirrors the offsets: the left shoulder sits at x = -0.25 and its mesh is
        // centred 0.22 further out, at -0.47. Keeping the mesh off the pivot makes the arm swing
        // from the shoulder, not around its own middle.
        Transform& arm = soldier.Pivot(name, {side * 0.25f, 0.46f, 0.0f}, &spine);
        // The quarter turn about z lays the upright capsule along x, matching the outstretched
        // arm.
        soldier.Shape(std::string(name) + "Mesh", PrimitiveType::Capsule, uniform, {side * 0.22f, 0.0f, 0.0f},
                      {0.13f, 0.2f, 0.13f}, {0.0f, 0.0f, 90.0f}, &arm);
        // Only the right arm carries the gun. It is a child of the arm pivot, so it follows the
        // arm; its pivot starts at x = 0.25 + 0.45 = 0.7.
        if (side > 0.0f) {
            Transform& gun = soldier.Pivot("Gun", {0.45f, 0.0f, 0.0f}, &arm);
            soldier.Shape("GunMesh", PrimitiveType::Cube, Boots, {0.15f, 0.0f, 0.05f}, {0.5f, 0.1f, 0.08f},
                          {}, &gun);
        }
    }
    // Legs hang from the hips and not the spine, so bending the torso leaves them in place. Each
    // mesh is centred at height 0.9 - 0.05 - 0.4 = 0.45.
    for (const auto& [name, x] : {std::pair{"LeftLeg", -0.12f}, std::pair{"RightLeg", 0.12f}}) {
        Transform& leg = soldier.Pivot(name, {x, -0.05f, 0.0f}, &hips);
        soldier.Shape(std::string(name) + "Mesh", PrimitiveType::Capsule, Boots, {0.0f, -0.4f, 0.0f},
                      {0.15f, 0.4f, 0.15f}, {}, &leg);
    }
    return soldier.RootTransform();
}

Transform& GameModels::Tree(Transform& parent) {
    engine::ModelBuilder tree("Model", &parent);
    tree.SetMaterialMaker(MaterialLibrary::Get().Maker());
    tree.Shape("Trunk", PrimitiveType::Cylinder, Color::FromBytes(120, 84, 52), {0.0f, 0.8f, 0.0f},
               {0.35f, 0.8f, 0.35f});
    tree.Shape("Crown", PrimitiveType::Sphere, Color::FromBytes(76, 160, 84), {0.0f, 2.3f, 0.0f},
               {1.8f, 1.9f, 1.8f});
    // Set off-centre by 0.2 and 0.1 so that the two leaf spheres do not stack symmetrically.
    tree.Shape("Top", PrimitiveType::Sphere, Color::FromBytes(98, 182, 96), {0.2f, 3.1f, 0.1f},
               {1.1f, 1.0f, 1.1f});
    return tree.RootTransform();
}

Transform& GameModels::Rock(Transform& parent) {
    engine::ModelBuilder rock("Model", &parent);
    rock.SetMaterialMaker(MaterialLibrary::Get().Maker());
    rock.Shape("Stone", PrimitiveType::Sphere, Color::FromBytes(150, 150, 158), {0.0f, 0.3f, 0.0f},
               {1.2f, 0.7f, 1.0f}, {0.0f, 25.0f, 8.0f});
    rock.Shape("Pebble", PrimitiveType::Sphere, Color::FromBytes(128, 128, 136), {0.6f, 0.15f, 0.3f},
               {0.5f, 0.35f, 0.5f});
    return rock.RootTransform();
}

Transform& GameModels::Crate(Transform& parent, const Color& color) {
    engine::ModelBuilder crate("Model", &parent);
    crate.SetMaterialMaker(MaterialLibrary::Get().Maker());
    // Raised by half its height, so the crate stands on the parent's origin instead of being
    // centred on it.
    crate.Shape("Box", PrimitiveType::Cube, color, {0.0f, 0.5f, 0.0f}, {1.0f, 1.0f, 1.0f});
    // At 1.04 wide against the box's 1.0, the band stands out 0.02 on each side, which keeps their
    // faces from coinciding. The added alpha offsets the darkening: 0.7 + 0.3 = 1.
    crate.Shape("Band", PrimitiveType::Cube, color * 0.7f + Color(0, 0, 0, 0.3f), {0.0f, 0.5f, 0.0f},
                {1.04f, 0.18f, 1.04f});
    return crate.RootTransform();
}

// Callers get a reference to one shared object, so a change made through it reaches every soldier
// using it.
engine::AnimatorController& GameModels::HumanoidController() {
    return engine::Runtime::Get().Service<HumanoidLibrary>().set.Controller();
}

} // namespace Game::Visuals
