/*
 * Builds one small soldier and checks how a model's joints, shapes and materials depend on each
 * other. The pivots form a chain from hips to spine to head, and each shape hangs from one of them
 * with a size of its own. Lookups and world positions are checked first, then material sharing.
 * The tint and the shading switch come last, because both change the materials that the earlier
 * checks compare.
 */
#include "engine/render/ModelBuilder.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "tests/engine/render/RenderFixture.h"

#include <gtest/gtest.h>

namespace {

using engine::Color;
using engine::ModelBuilder;
using engine::PrimitiveType;

class ModelBuilderTest : public rendertest::RenderFixture {};

TEST_F(ModelBuilderTest, ComposesNamedJointsWithUnscaledPivotsAndSharedColours) {
    ModelBuilder soldier("Soldier");
    engine::Transform& hips = soldier.Pivot("Hips", {0.0f, 0.9f, 0.0f});
    engine::Transform& spine = soldier.Pivot("Spine", {0.0f, 0.1f, 0.0f}, &hips);
    soldier.Shape("Torso", PrimitiveType::Cube, Color::Blue(), {0.0f, 0.25f, 0.0f}, {0.5f, 0.5f, 0.3f}, {},
                  &spine);
    engine::Transform& head = soldier.Pivot("Head", {0.0f, 0.55f, 0.0f}, &spine);
    soldier.Shape("Face", PrimitiveType::Sphere, Color::White(), {}, {0.3f, 0.3f, 0.3f}, {}, &head);
    soldier.Shape("Helmet", PrimitiveType::Sphere, Color::Blue(), {}, {0.35f, 0.2f, 0.35f}, {}, &head);

    EXPECT_EQ(soldier.Find("Head"), &head);
    EXPECT_EQ(soldier.RootTransform().Find("Hips/Spine/Head"), &head);
    EXPECT_EQ(soldier.Find("Missing"), nullptr);
    // The torso hangs from the same spine as the head, so a size of 0.5 applied to that pivot
    // would show up in the head's scale.
    EXPECT_EQ(head.LossyScale(), engine::Vector3::One()) << "a shape's size does not reach its siblings";
    // Offsets add up along the chain: 0.9 + 0.1 + 0.55 = 1.55.
    EXPECT_NEAR(head.Position().y, 1.55f, 1e-5f);

    auto* torso = soldier.Find("Torso")->GetGameObject().GetComponent<engine::MeshRenderer>();
    auto* helmet = soldier.Find("Helmet")->GetGameObject().GetComponent<engine::MeshRenderer>();
    auto* face = soldier.Find("Face")->GetGameObject().GetComponent<engine::MeshRenderer>();
    EXPECT_EQ(torso->SharedMaterial(), helmet->SharedMaterial()) << "one material per colour";
    EXPECT_NE(torso->SharedMaterial(), face->SharedMaterial());
    // Tinting one part (a hit flash) leaves the parts that share its colour alone.
    helmet->GetMaterial().SetColor(Color::Red());
    EXPECT_EQ(torso->DrawnMaterial().GetColor(), Color::Blue());

    soldier.SetShading(engine::Shading::Unlit);
    // Shading helps choose the material, so a lookup by colour alone would hand back the torso's
    // material here.
    EXPECT_NE(soldier.MaterialFor(Color::Blue()), torso->SharedMaterial());
    EXPECT_EQ(soldier.MaterialFor(Color::Blue())->GetShading(), engine::Shading::Unlit);
}

} // namespace
