/*
 * Checks the sun's turn, the hiding of decoration and the fading of scenery near the camera.
 * LightSetter places the light when the level loads and turns it over several frames once the run
 * starts; it also switches its decoration off when the remote variant is on. Fader collects
 * renderers below its object and changes their alpha on trigger events, which the tests send by
 * calling the handlers directly.
 */
#include "tests/game/levels/LevelFixture.h"

#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/Primitives.h"
#include "game/play/Fader.h"
#include "game/play/LightSetter.h"

namespace leveltest {

using Game::Scripts::Play::Fader;
using Game::Scripts::Play::LightSetter;

class LightAndFaderTest : public LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        AddContent({});
    }
    // Makes a white cube with a material of its own, so that pieces do not share a fade by
    // accident. A null parent leaves the piece outside the scenery.
    static engine::MeshRenderer* Piece(const char* name, engine::Transform* parent) {
        engine::GameObject* object = engine::GameObject::Create(name, parent);
        return object->AddComponent<engine::MeshRenderer>(
            engine::Primitives::Get(engine::PrimitiveType::Cube),
            engine::Material::Create(engine::Color::White()));
    }
};

// From 350 to 10 degrees the short way is 20 degrees through 0. Interpolating the plain numbers
// would instead sweep 340 degrees back through 180, which the per-frame check catches.
TEST_F(LightAndFaderTest, TheSunStartsAtItsStartAngleAndTurnsTheShortWayAtTheRun) {
    engine::GameObject* sun = engine::GameObject::Create("Sun");
    auto* setter = engine::GameObject::Create("LightSetter")->AddComponent<LightSetter>();
    setter->directionalLight = &sun->GetTransform();
    setter->directionalLightStartAngle = {50, 350, 0};
    setter->directionalLightRunAngle = {50, 10, 0};
    setter->OnLevelLoad();
    EXPECT_NEAR(sun->GetTransform().EulerAngles().y, 350.0f, 1e-2f);
    setter->OnLevelStart();
    for (int i = 0; i < 6; ++i) {
        Frame();
        const float y = sun->GetTransform().EulerAngles().y;
        EXPECT_TRUE(y >= 349.0f || y <= 10.5f) << y; // through 0, never back through 180
    }
    // With these frames 26 have run in total, by which time the turn must have ended on the run
    // angle.
    for (int i = 0; i < 20; ++i) {
        Frame();
    }
    EXPECT_NEAR(sun->GetTransform().EulerAngles().y, 10.0f, 1e-2f);
}

TEST_F(LightAndFaderTest, DecorationHidesWhileTheRemoteVariantIsOn) {
    Remote().SetBool("remote_is_active", true);
    engine::GameObject* tree = engine::GameObject::Create("Tree");
    // The decoration list is filled while the holder is inactive, because hiding happens on
    // activation and an empty list would hide nothing.
    engine::GameObject* holder = engine::GameObject::Create("LightSetter", nullptr, false);
    holder->AddComponent<LightSetter>()->env = {tree};
    holder->SetActive(true);
    EXPECT_FALSE(tree->ActiveSelf());
}

TEST_F(LightAndFaderTest, OnlyTheFollowerCameraFadesAndEffectsStayOpaque) {
    engine::GameObject* scenery = engine::GameObject::Create("Scenery");
    engine::MeshRenderer* wall = Piece("Wall", &scenery->GetTransform());
    engine::MeshRenderer* torch = Piece("Torch", &scenery->GetTransform());
    engine::GameObject::Create("Flame", &torch->GetTransform())->AddComponent<engine::ParticleBurst>();
    engine::MeshRenderer* shared = Piece("Elsewhere", nullptr);
    // Sharing the wall's material exposes a fade that writes to the shared material: this piece
    // lies outside the scenery and would turn transparent too.
    shared->SetSharedMaterial(wall->SharedMaterial());
    auto* fader = scenery->AddComponent<Fader>();
    // The fader has its renderer list after this frame, so the pieces must exist before it.
    Frame();
    ASSERT_EQ(fader->Renderers().size(), 1u); // the torch has an effect below it

    engine::GameObject* passer = engine::GameObject::Create("Passer");
    auto* passerCollider = passer->AddComponent<engine::BoxCollider>();
    fader->OnTriggerEnter(*passerCollider); // untagged: nothing
    // A full second is long enough for a fade to finish, so an unchanged alpha shows that none was
    // started.
    for (int i = 0; i < 60; ++i) {
        Frame();
    }
    EXPECT_FLOAT_EQ(wall->DrawnMaterial().GetColor().a, 1.0f);

    // The same collider now carries the tag the fader looks for. Entering takes alpha down to 0.1
    // and leaving brings it back to 1.
    passer->SetTag("FollowerCam");
    fader->OnTriggerEnter(*passerCollider);
    for (int i = 0; i < 60; ++i) {
        Frame();
    }
    EXPECT_NEAR(wall->DrawnMaterial().GetColor().a, 0.1f, 1e-4f);
    EXPECT_FLOAT_EQ(torch->DrawnMaterial().GetColor().a, 1.0f);
    EXPECT_FLOAT_EQ(shared->DrawnMaterial().GetColor().a, 1.0f); // its own instance faded, not the shared one
    fader->OnTriggerExit(*passerCollider);
    for (int i = 0; i < 60; ++i) {
        Frame();
    }
    EXPECT_NEAR(wall->DrawnMaterial().GetColor().a, 1.0f, 1e-4f);
}

} // namespace leveltest
