/*
 * Builds the whole demo scene in code. Build sets up fog, camera and light, then calls the helpers
 * for the scenery, gates, wall and soldiers, and finally adds steering and screen texts. The order
 * follows what the parts bind to: the squad object exists before the gates that watch it, the
 * volley before the soldiers that fire through it, and the camera and gesture before the runner
 * that uses them. After that the attached components do the work on their own, frame by frame.
 */
#include "examples/track/TrackScene.h"

#include "engine/anim/Animator.h"
#include "engine/anim/HumanoidAnimationSet.h"
#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/input/DragGesture.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ModelBuilder.h"
#include "engine/render/ProceduralTextures.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/ScreenText.h"
#include "engine/render/TextMesh.h"
#include "examples/track/BeltScroll.h"
#include "examples/track/FrameRateText.h"
#include "examples/track/GatePunch.h"
#include "examples/track/Gunner.h"
#include "examples/track/ShotVolley.h"
#include "examples/track/SquadRunner.h"

#include <string>

namespace examples {

namespace {

using engine::Color;
using engine::PrimitiveType;
using engine::Transform;
using engine::Vector3;

const Color Sky = Color::FromBytes(124, 190, 238);
const Color Grass = Color::FromBytes(118, 186, 96);
const Color Road = Color::FromBytes(176, 182, 194);
const Color Uniform = Color::FromBytes(70, 120, 215);
const Color Skin = Color::FromBytes(240, 196, 160);
const Color Dark = Color::FromBytes(52, 56, 64);

// The humanoid clips and their controller, made once and shared by every soldier. A runtime
// service, so it outlives the animators that play it and goes with the runtime's reset.
struct HumanoidLibrary final : engine::RuntimeService {
    engine::HumanoidAnimationSet set{"Humanoid"};
};

// A low-poly soldier built to the bones the humanoid clips animate (engine/anim/HumanoidBones.h):
// pivots named Hips, Spine, Head, LeftArm, RightArm, Gun, LeftLeg and RightLeg, in the T-pose.
// Its Animator runs and shoots from `phase` (0..1) into both clips, so the squad is not in step.
Transform& BuildSoldier(Transform& parent, const Vector3& position, float phase, ShotVolley& volley) {
    engine::ModelBuilder soldier("Soldier", &parent);
    soldier.RootTransform().SetLocalPosition(position);
    Transform& hips = soldier.Pivot("Hips", {0.0f, 0.9f, 0.0f});
    soldier.Shape("Pelvis", PrimitiveType::Cube, Dark, {}, {0.42f, 0.2f, 0.26f}, {}, &hips);
    Transform& spine = soldier.Pivot("Spine", {0.0f, 0.1f, 0.0f}, &hips);
    soldier.Shape("Torso", PrimitiveType::Cube, Uniform, {0.0f, 0.25f, 0.0f}, {0.46f, 0.5f, 0.28f}, {},
                  &spine);
    Transform& head = soldier.Pivot("Head", {0.0f, 0.55f, 0.0f}, &spine);
    soldier.Shape("Face", PrimitiveType::Sphere, Skin, {0.0f, 0.16f, 0.0f}, {0.3f, 0.3f, 0.3f}, {}, &head);
    // Multiplying by 0.8 darkens the uniform's colour but takes its alpha down to 0.8 as well;
    // adding 0.2 to alpha alone makes the helmet opaque again.
    soldier.Shape("Helmet", PrimitiveType::Sphere, Uniform * 0.8f + Color(0, 0, 0, 0.2f),
                  {0.0f, 0.24f, -0.01f}, {0.34f, 0.2f, 0.34f}, {}, &head);
    // The side sign mirrors one arm into the other. The capsule is turned 90 degrees about z to
    // lie along x, and its centre sits 0.22 out from the pivot, so the arm turns about the
    // shoulder and not about its middle.
    for (const auto& [name, side] : {std::pair{"LeftArm", -1.0f}, std::pair{"RightArm", 1.0f}}) {
        Transform& arm = soldier.Pivot(name, {side * 0.25f, 0.46f, 0.0f}, &spine);
        soldier.Shape(std::string(name) + "Mesh", PrimitiveType::Capsule, Uniform, {side * 0.22f, 0.0f, 0.0f},
                      {0.13f, 0.2f, 0.13f}, {0.0f, 0.0f, 90.0f}, &arm);
        if (side > 0.0f) {
            // Gunner finds this pivot by the path Hips/Spine/RightArm/Gun and fires from 0.4 along
            // its x axis. That is the end of the mesh below, centre 0.15 plus half of its length
            // 0.5, so a change to names, offset or length must be carried over there.
            Transform& gun = soldier.Pivot("Gun", {0.45f, 0.0f, 0.0f}, &arm);
            soldier.Shape("GunMesh", PrimitiveType::Cube, Dark, {0.15f, 0.0f, 0.05f}, {0.5f, 0.1f, 0.08f}, {},
                          &gun);
        }
    }
    for (const auto& [name, x] : {std::pair{"LeftLeg", -0.12f}, std::pair{"RightLeg", 0.12f}}) {
        // The mesh hangs 0.4 below this pivot so that the leg swings from the hip.
        Transform& leg = soldier.Pivot(name, {x, -0.05f, 0.0f}, &hips);
        soldier.Shape(std::string(name) + "Mesh", PrimitiveType::Capsule, Dark, {0.0f, -0.4f, 0.0f},
                      {0.15f, 0.4f, 0.15f}, {}, &leg);
    }
    auto* animator = soldier.Root().AddComponent<engine::Animator>();
    // The service hands every soldier the same controller, so the clips are not built again for
    // each one; what differs between soldiers is the phase passed to Play.
    animator->SetController(&engine::Runtime::Get().Service<HumanoidLibrary>().set.Controller());
    animator->Play("Run", 0, phase);
    animator->Play("Shoot", 1, phase);
    // Running plays on layer 0 and shooting on layer 1, which needs its full weight for the
    // shooting pose to show completely.
    animator->SetLayerWeight(1, 1.0f);
    soldier.Root().AddComponent<Gunner>()->Bind(volley);
    return soldier.RootTransform();
}

// The gate keeps hold of the squad's transform through GatePunch, which compares the two z
// positions to notice the squad passing. The builder is only a local helper; the objects it made
// stay in the scene when it goes.
void BuildGate(const Vector3& position, const Color& color, const std::string& label, Transform& squad) {
    engine::ModelBuilder gate("Gate");
    gate.RootTransform().SetPosition(position);
    gate.Shape("LeftPost", PrimitiveType::Cube, Color::White(), {-1.6f, 1.25f, 0.0f}, {0.25f, 2.5f, 0.25f});
    gate.Shape("RightPost", PrimitiveType::Cube, Color::White(), {1.6f, 1.25f, 0.0f}, {0.25f, 2.5f, 0.25f});
    // The width of 3.45 reaches the outer faces of both posts: 1.6 plus half a post, 0.125, on
    // either side.
    gate.Shape("Top", PrimitiveType::Cube, Color::White(), {0.0f, 2.5f, 0.0f}, {3.45f, 0.25f, 0.25f});
    Transform& panel = gate.Shape("Panel", PrimitiveType::Cube, {color.r, color.g, color.b, 0.45f},
                                  {0.0f, 1.25f, 0.0f}, {3.0f, 2.3f, 0.05f});
    // The panel is see-through at alpha 0.45, and a shadow from it would look like that of a solid
    // wall.
    panel.GetGameObject().GetComponent<engine::MeshRenderer>()->SetCastShadows(false);
    engine::GameObject* text = engine::GameObject::Create("Label", &gate.RootTransform());
    // The squad arrives from smaller z, so a negative offset puts the label on the side it sees,
    // clear of the panel's face at -0.025.
    text->GetTransform().SetLocalPosition({0.0f, 1.3f, -0.1f});
    auto* mesh = text->AddComponent<engine::TextMesh>(label);
    mesh->SetCharacterSize(1.0f);
    gate.Root().AddComponent<GatePunch>()->Bind(squad);
}

void BuildBlockWall(float z) {
    const Color colors[] = {Color::FromBytes(240, 90, 80), Color::FromBytes(250, 170, 60),
                            Color::FromBytes(250, 220, 80), Color::FromBytes(120, 200, 120)};
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 6; ++column) {
            engine::ModelBuilder block("Block");
            // Six columns 1.1 apart run from -2.75 to 2.75, centred on the road. The unit cubes
            // rest on the ground with their centres at 0.5, and rows 1.05 apart leave a gap of
            // 0.05.
            block.RootTransform().SetPosition({-2.75f + column * 1.1f, 0.5f + row * 1.05f, z});
            block.Shape("Body", PrimitiveType::Cube, colors[row], {}, {1.0f, 1.0f, 1.0f});
            engine::GameObject* text = engine::GameObject::Create("Value", &block.RootTransform());
            // The cube's near face is at -0.5; the extra 0.01 keeps the number from being hidden
            // in it.
            text->GetTransform().SetLocalPosition({0.0f, 0.0f, -0.51f});
            // Lower rows get higher numbers: the bottom row reads 20 to 25 and the top row 5 to
            // 10.
            auto* mesh = text->AddComponent<engine::TextMesh>(std::to_string((4 - row) * 5 + column));
            mesh->SetCharacterSize(0.5f);
            mesh->SetColor(Dark);
        }
    }
}

void BuildScenery() {
    engine::ModelBuilder ground("Ground");
    // The road's top face is at height 0, from -0.1 plus half of 0.2. The grass lies 0.01 lower,
    // so the two never share a plane and flicker where they overlap.
    ground.Shape("Grass", PrimitiveType::Plane, Grass, {0.0f, -0.01f, 80.0f}, {8.0f, 1.0f, 24.0f});
    ground.Shape("Road", PrimitiveType::Cube, Road, {0.0f, -0.1f, 80.0f}, {8.0f, 0.2f, 240.0f});
    // Floors only receive shadows: casting, they would fill the whole shadow map for nothing.
    for (const char* floor : {"Grass", "Road"}) {
        const engine::Transform* part = ground.Find(floor);
        if (auto* renderer =
                part != nullptr ? part->GetGameObject().GetComponent<engine::MeshRenderer>() : nullptr) {
            renderer->SetCastShadows(false);
        }
    }
    for (int i = 0; i < 24; ++i) {
        const float z = static_cast<float>(i) * 8.0f;
        for (const float x : {-7.5f, 7.5f}) {
            engine::ModelBuilder tree("Tree");
            // The remainder of i by 3 shifts trees by -0.8, 0 or 0.8 and the right-hand row stands
            // 3 further on, which hides the even spacing. For i = 5 the trees stand at x -6.7, z
            // 40 and x 8.3, z 43.
            tree.RootTransform().SetPosition({x + ((i % 3) - 1) * 0.8f, 0.0f, z + (x > 0.0f ? 3.0f : 0.0f)});
            tree.Shape("Trunk", PrimitiveType::Cylinder, Color::FromBytes(140, 96, 60), {0.0f, 0.6f, 0.0f},
                       {0.35f, 0.6f, 0.35f});
            tree.Shape("Crown", PrimitiveType::Sphere, Color::FromBytes(70, 150, 80), {0.0f, 1.9f, 0.0f},
                       {1.8f, 1.8f, 1.8f});
        }
    }
    // A conveyor belt beside the road whose treads scroll.
    engine::GameObject* belt = engine::GameObject::Create("Belt");
    // With a width of 1.6 the belt covers x from 4.4 to 6.0, just clear of the road's edge at 4,
    // and its length of 120 covers z from 0 to 120.
    belt->GetTransform().SetPosition({5.2f, 0.1f, 60.0f});
    belt->GetTransform().SetLocalScale({1.6f, 0.2f, 120.0f});
    auto material = engine::Material::Create(Color::White());
    auto stripes = engine::ProceduralTextures::Stripes(64, 4, Color::FromBytes(70, 74, 84),
                                                       Color::FromBytes(110, 116, 128));
    material->SetMainTexture(std::move(stripes));
    // Sixty repeats over 120 units give one every 2 units. BeltScroll moves the offset of this
    // same texture property, so both must name the same one.
    material->SetTextureScale(engine::Material::BaseMapProperty, {1.0f, 60.0f});
    belt->AddComponent<engine::MeshRenderer>(engine::Primitives::Get(PrimitiveType::Cube), material)
        ->SetCastShadows(false);
    belt->AddComponent<BeltScroll>();
}

// Returns the new text so the caller can go on to set its colour or add components to its object.
engine::ScreenText& AddScreenText(const std::string& text, engine::Vector2 position, float size,
                                  engine::TextAnchor anchor) {
    engine::GameObject* object = engine::GameObject::Create("Text");
    auto* label = object->AddComponent<engine::ScreenText>(text);
    label->SetPosition(position);
    label->SetFontSize(size);
    label->SetAnchor(anchor);
    return *label;
}

} // namespace

void TrackScene::Build() {
    engine::RenderSettings::SetFog(true);
    // Fog and camera background share one colour, so distant scenery fades into the sky instead of
    // ending at a visible edge.
    engine::RenderSettings::SetFogColor(Sky);
    engine::RenderSettings::SetFogRange(45.0f, 110.0f);

    engine::GameObject* cameraObject = engine::GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->SetBackgroundColor(Sky);
    camera->SetFieldOfView(55.0f);

    engine::GameObject* sun = engine::GameObject::Create("Sun");
    sun->GetTransform().SetEulerAngles({50.0f, -30.0f, 0.0f});
    sun->AddComponent<engine::Light>();

    BuildScenery();
    engine::GameObject* squad = engine::GameObject::Create("Squad");
    for (int i = 0; i < 6; ++i) {
        // Gates stand at z 25, 45 and so on up to 125, alternating between a blue one on the left
        // and a red one on the right. They lie within SquadRunner's TrackLength of 150, so the
        // squad meets all of them on every lap.
        const float z = 25.0f + static_cast<float>(i) * 20.0f;
        const bool good = i % 2 == 0;
        BuildGate({good ? -1.8f : 1.8f, 0.0f, z},
                  good ? Color::FromBytes(80, 170, 255) : Color::FromBytes(255, 90, 90), good ? "+2" : "x2",
                  squad->GetTransform());
    }
    // The wall stands 5 units before the point where the squad jumps back to the start.
    BuildBlockWall(145.0f);

    auto* volley = squad->AddComponent<ShotVolley>();
    for (int i = 0; i < 12; ++i) {
        // Soldiers stand four abreast, x from -1.35 to 1.35, in three ranks 0.9 apart behind the
        // squad's origin. Soldier 6 gets x 0.45 and z -0.9.
        const float x = static_cast<float>(i % 4) * 0.9f - 1.35f;
        const float z = -static_cast<float>(i / 4) * 0.9f;
        // As 7 and 12 share no factor, i * 7 % 12 gives each soldier a different twelfth of the
        // cycle: 0, 7, 2, 9 and so on. Neighbours in a rank end up well out of step, where i / 12
        // would make a visible wave.
        BuildSoldier(squad->GetTransform(), {x, 0.0f, z}, static_cast<float>(i * 7 % 12) / 12.0f, *volley);
    }
    auto* gesture = squad->AddComponent<engine::DragGesture>();
    squad->AddComponent<SquadRunner>()->Bind(*gesture, *camera);

    engine::ScreenText& title =
        AddScreenText("GORVANE", {0.5f, 0.93f}, 110.0f, engine::TextAnchor::MiddleCenter);
    title.SetColor(Color::White());
    AddScreenText("Drag to steer", {0.5f, 0.08f}, 64.0f, engine::TextAnchor::MiddleCenter);
    engine::ScreenText& fps = AddScreenText("", {0.02f, 0.98f}, 40.0f, engine::TextAnchor::UpperLeft);
    fps.SetColor(Color::FromBytes(255, 255, 200));
    // FrameRateText looks for the screen text on its own object, so it has to be added to this
    // one.
    fps.GetGameObject().AddComponent<FrameRateText>();
}

} // namespace examples
