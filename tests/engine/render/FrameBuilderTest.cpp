/*
 * Checks what a FrameBuilder gathers from the scene for one frame: batches of instanced meshes,
 * the order of blended draws, sun and shadow data, and vertices for particles, text and screen
 * drawing. A test fills the scene, calls Build() and reads the packet. The fixture class holds a
 * single builder and packet, so each Build() replaces what the last one left. Changes to objects
 * or render settings are seen by building again; Frame() is called only where a destroyed object
 * or the screen draw list has to move on by a frame.
 */
#include "engine/render/FrameBuilder.h"
#include "engine/core/Time.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/Primitives.h"
#include "engine/render/ProceduralTextures.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/ScreenDrawList.h"
#include "engine/render/ScreenText.h"
#include "engine/render/TextMesh.h"
#include "engine/render/Trail.h"
#include "tests/engine/render/RenderFixture.h"

#include <gtest/gtest.h>

namespace {

using engine::Color;
using engine::FramePacket;
using engine::Material;
using engine::MeshRenderer;
using engine::PrimitiveType;
using engine::Vector3;

class FrameBuilderTest : public rendertest::RenderFixture {
protected:
    // Makes any primitive, a cube by default. The object is named "Cube" either way, so tell
    // shapes apart by the batch's mesh and not by the name.
    MeshRenderer* AddCube(const Vector3& position, const std::shared_ptr<Material>& material,
                          PrimitiveType type = PrimitiveType::Cube) {
        engine::GameObject* object = engine::GameObject::Create("Cube");
        object->GetTransform().SetPosition(position);
        return object->AddComponent<MeshRenderer>(engine::Primitives::Get(type), material);
    }
    // A sun shining along the given rotation.
    static engine::GameObject* AddSun(const Vector3& euler) {
        engine::GameObject* sun = engine::GameObject::Create("Sun");
        sun->GetTransform().SetEulerAngles(euler);
        sun->AddComponent<engine::Light>();
        return sun;
    }
    // Returns the member packet by reference, so a result kept from an earlier call shows the
    // newer frame after the next one; finish reading it before building again. The camera is
    // looked up on each call, which lets a test switch it off beforehand.
    const FramePacket& Build() {
        builder.Build(engine::Camera::Main(), 540, 960, packet);
        return packet;
    }
    // Totals the objects drawn, which the number of batches does not tell, since one batch can
    // stand for several of them.
    static uint32_t Instances(const std::vector<engine::MeshBatch>& batches) {
        uint32_t total = 0;
        for (const auto& batch : batches) {
            total += batch.instanceCount;
        }
        return total;
    }

    engine::FrameBuilder builder;
    FramePacket packet;
};

TEST_F(FrameBuilderTest, OneBatchPerMeshAndStateWithEachInstancesOwnColour) {
    auto red = Material::Create(Color::Red());
    auto blue = Material::Create(Color::Blue());
    // Even i gives red: three red cubes and two blue. They differ in colour only, so one batch
    // holds all five; the red sphere below brings the reds to four.
    for (int i = 0; i < 5; ++i) {
        AddCube({static_cast<float>(i) - 2.0f, 0.0f, 0.0f}, i % 2 == 0 ? red : blue);
    }
    AddCube({0.0f, 2.0f, 0.0f}, red, PrimitiveType::Sphere);
    auto textured = Material::Create(Color::White());
    textured->SetMainTexture(engine::ProceduralTextures::Checker(8, 2, Color::Black(), Color::White()));
    AddCube({0.0f, -2.0f, 0.0f}, textured);

    const FramePacket& frame = Build();
    ASSERT_EQ(frame.opaqueBatches.size(), 3u) << "cubes, the textured cube, the sphere";
    EXPECT_EQ(Instances(frame.opaqueBatches), 7u);
    int reds = 0;
    int blues = 0;
    for (const auto& batch : frame.opaqueBatches) {
        for (uint32_t i = 0; i < batch.instanceCount; ++i) {
            // Each batch owns a run of the packet's shared instance array, beginning at
            // firstInstance.
            const float* color = frame.instances[batch.firstInstance + i].color;
            // White has both red and blue at 1, so the textured cube counts as neither: seven
            // instances, four reds, two blues.
            reds += color[0] == 1.0f && color[2] == 0.0f ? 1 : 0;
            blues += color[2] == 1.0f && color[0] == 0.0f ? 1 : 0;
        }
    }
    EXPECT_EQ(reds, 4);
    EXPECT_EQ(blues, 2);
}

TEST_F(FrameBuilderTest, OpaqueBatchesComeNearestFirstWhateverTheirMesh) {
    // Both ways round, so the order cannot come from where the meshes sit in memory.
    for (const bool cubesNear : {true, false}) {
        // gtest has already called SetUp() once; calling it again gives each round a fresh scene.
        // Objects left from the first round would raise the total below from three to six.
        SetUp();
        auto material = Material::Create(Color::White());
        const float cubes = cubesNear ? 1.0f : 9.0f;
        const float spheres = cubesNear ? 9.0f : 1.0f;
        // A sphere is made first in both rounds, so batches in order of creation would fail the
        // round where the cube is nearer.
        AddCube({0.0f, 0.0f, spheres}, material, PrimitiveType::Sphere);
        AddCube({0.0f, 0.0f, cubes}, material);
        AddCube({1.0f, 0.0f, spheres}, material, PrimitiveType::Sphere);

        const FramePacket& frame = Build();
        ASSERT_EQ(frame.opaqueBatches.size(), 2u);
        EXPECT_EQ(Instances(frame.opaqueBatches), 3u);
        const PrimitiveType nearType = cubesNear ? PrimitiveType::Cube : PrimitiveType::Sphere;
        EXPECT_EQ(frame.opaqueBatches[0].mesh, engine::Primitives::Get(nearType).get())
            << (cubesNear ? "the cube is nearer" : "the spheres are nearer");
    }
}

TEST_F(FrameBuilderTest, DrawsOnlyWhatIsActiveEnabledAndInView) {
    auto material = Material::Create(Color::White());
    MeshRenderer* visible = AddCube({0.0f, 0.0f, 0.0f}, material);
    AddCube({0.0f, 0.0f, -30.0f}, material);  // behind the camera
    AddCube({400.0f, 0.0f, 0.0f}, material);  // far off to the side
    AddCube({0.0f, 0.0f, 5000.0f}, material); // beyond the far plane
    MeshRenderer* disabled = AddCube({1.0f, 0.0f, 0.0f}, material);
    disabled->SetEnabled(false);
    MeshRenderer* hidden = AddCube({-1.0f, 0.0f, 0.0f}, material);
    hidden->GetGameObject().SetActive(false);
    MeshRenderer* destroyed = AddCube({0.0f, 1.0f, 0.0f}, material);
    engine::Object::Destroy(&destroyed->GetGameObject());
    // The count comes a frame after Destroy(), so the test makes no claim about a build in the
    // same frame.
    Frame();

    EXPECT_EQ(Instances(Build().opaqueBatches), 1u);
    // The reactivated cube joins the visible one, making two; disabling the visible one then
    // leaves only the reactivated cube.
    hidden->GetGameObject().SetActive(true);
    EXPECT_EQ(Instances(Build().opaqueBatches), 2u);
    visible->SetEnabled(false);
    EXPECT_EQ(Instances(Build().opaqueBatches), 1u);
}

TEST_F(FrameBuilderTest, BlendedDrawsComeAfterInBackToFrontOrder) {
    // The alpha of 0.5 is what puts these panes among the blended draws.
    auto glass = Material::Create({1.0f, 1.0f, 1.0f, 0.5f});
    AddCube({0.0f, 0.0f, 2.0f}, glass);
    AddCube({0.0f, 0.0f, 8.0f}, glass);
    // Stands between the panes but is opaque, so it must be missing from the blended order, which
    // runs through z 8, 5 and 2 and leaves out 4.
    AddCube({0.0f, 0.0f, 4.0f}, Material::Create(Color::White()));
    engine::GameObject* sparks = engine::GameObject::Create("Sparks");
    sparks->GetTransform().SetPosition({0.0f, 0.0f, 5.0f});
    sparks->AddComponent<engine::ParticleBurst>()->Play();

    const FramePacket& frame = Build();
    EXPECT_EQ(Instances(frame.opaqueBatches), 1u);
    ASSERT_EQ(frame.transparentOrder.size(), 3u);
    EXPECT_FALSE(frame.transparentOrder[0].dynamic);
    EXPECT_TRUE(frame.transparentOrder[1].dynamic) << "the particles between the two panes";
    EXPECT_FALSE(frame.transparentOrder[2].dynamic);
    EXPECT_GT(frame.transparentOrder[0].depth, frame.transparentOrder[1].depth);
    EXPECT_GT(frame.transparentOrder[1].depth, frame.transparentOrder[2].depth);
    // The burst was added with default settings and holds 16 particles, so 96 vertices are
    // expected.
    EXPECT_EQ(frame.worldBatches[0].vertexCount, 16u * 6u) << "six vertices per particle";
}

TEST_F(FrameBuilderTest, TheSunGivesLightAndShadowCastersIncludingOnesOutOfView) {
    engine::GameObject* sun = AddSun({90.0f, 0.0f, 0.0f}); // straight down
    auto material = Material::Create(Color::White());
    AddCube({0.0f, 0.0f, 0.0f}, material);
    // Above the camera's view but between the sun and the ground it sees.
    AddCube({0.0f, 14.0f, 10.0f}, material);

    const FramePacket& frame = Build();
    ASSERT_TRUE(frame.hasSun);
    // toSun points against the light: rays going straight down give a y of +1.
    EXPECT_NEAR(frame.toSun.y, 1.0f, 1e-5f);
    EXPECT_TRUE(frame.shadows);
    // The raised cube counts as a caster but not as a drawn mesh. Culling casters by the camera's
    // view would lose the shadow it throws into the picture.
    EXPECT_EQ(Instances(frame.opaqueBatches), 1u);
    EXPECT_EQ(Instances(frame.shadowBatches), 2u);

    engine::RenderSettings::SetShadowsEnabled(false);
    EXPECT_FALSE(Build().shadows);
    EXPECT_TRUE(Build().shadowBatches.empty());
    sun->SetActive(false);
    EXPECT_FALSE(Build().hasSun);
}

// A closed mesh's back faces lie behind its front ones, so the map draws only the front faces; a
// sheet, or a solid mirrored inside out, is drawn from both sides.
TEST_F(FrameBuilderTest, TheShadowMapDrawsOnlyTheFrontFacesOfClosedMeshes) {
    AddSun({50.0f, 30.0f, 0.0f});
    auto material = Material::Create(Color::White());
    AddCube({0.0f, 0.0f, 0.0f}, material);
    AddCube({1.5f, 0.0f, 0.0f}, material);
    AddCube({0.0f, 0.0f, 2.0f}, material, PrimitiveType::Quad);
    // A negative scale on one axis reverses the winding of the triangles, so culling back faces
    // would drop the outer ones. This cube therefore needs a batch apart from the other two,
    // though it shares their mesh.
    AddCube({-1.5f, 0.0f, 0.0f}, material)->GetTransform().SetLocalScale({-1.0f, 1.0f, 1.0f});

    const FramePacket& frame = Build();
    const engine::Mesh* cube = engine::Primitives::Get(PrimitiveType::Cube).get();
    uint32_t frontOnly = 0;
    uint32_t bothSides = 0;
    for (const engine::MeshBatch& batch : frame.shadowBatches) {
        // The cull mode decides which counter a batch adds to. Only cubes may appear with culling
        // on; a quad there would vanish from the map when lit from behind.
        const bool culled = batch.cull == engine::CullMode::Back;
        if (culled) {
            EXPECT_EQ(batch.mesh, cube);
        }
        (culled ? frontOnly : bothSides) += batch.instanceCount;
    }
    EXPECT_EQ(frontOnly, 2u) << "the two cubes placed as they are";
    EXPECT_EQ(bothSides, 2u) << "the quad and the mirrored cube";
}

// The map covers the first ShadowDistance() units of the view; what lies beyond cannot be shadowed
// and is drawn without the lookup, while a surface reaching into the map keeps it.
TEST_F(FrameBuilderTest, OnlySurfacesThatReachTheShadowMapReceiveShadows) {
    AddSun({90.0f, 0.0f, 0.0f});
    auto material = Material::Create(Color::White());
    AddCube({0.0f, 0.0f, 0.0f}, material);
    AddCube({0.0f, 0.0f, 150.0f}, material);
    // Centred at z 150 like the far cube but stretched to 300 along z, so a check of the centre
    // alone would wrongly deny it shadows.
    MeshRenderer* ground = AddCube({0.0f, -2.0f, 150.0f}, material);
    ground->GetTransform().SetLocalScale({4.0f, 0.1f, 300.0f}); // from behind the camera to far away

    // Builds anew on each call, so the second count sees the change made to the ground in between.
    const auto receivers = [this] {
        uint32_t count = 0;
        for (const auto& batch : Build().opaqueBatches) {
            count += batch.receiveShadows ? batch.instanceCount : 0u;
        }
        return count;
    };
    // Lying beyond the map costs the far cube only its shadow lookup; it is still drawn with the
    // other two.
    EXPECT_EQ(Instances(Build().opaqueBatches), 3u);
    EXPECT_EQ(receivers(), 2u) << "the near cube and the long ground, not the far cube";
    ground->SetReceiveShadows(false);
    EXPECT_EQ(receivers(), 1u);
}

// A surface spanning much of the screen looks the map up only in the regions shadows can fall in;
// small ones look up wherever they are drawn.
TEST_F(FrameBuilderTest, LargeReceiversAreMarkedAndTheCastersShadowsGetRegions) {
    AddSun({60.0f, 20.0f, 0.0f});
    auto material = Material::Create(Color::White());
    AddCube({0.0f, 0.0f, 0.0f}, material);
    MeshRenderer* ground = AddCube({0.0f, -1.0f, 20.0f}, material);
    ground->GetTransform().SetLocalScale({10.0f, 0.1f, 60.0f});
    // With the ground casting nothing, the cube is the only caster, which is why exactly one
    // region is expected below.
    ground->SetCastShadows(false);

    uint32_t large = 0;
    uint32_t small = 0;
    for (const auto& batch : Build().opaqueBatches) {
        ASSERT_TRUE(batch.receiveShadows);
        (batch.shadowsInRegions ? large : small) += batch.instanceCount;
    }
    EXPECT_EQ(large, 1u) << "the ground";
    EXPECT_EQ(small, 1u) << "the cube";
    ASSERT_FALSE(packet.shadowRegions.Anywhere());
    ASSERT_EQ(packet.shadowRegions.Count(), 1) << "the cube's shadow";
    // The edges are fractions of the screen: the region must straddle the middle, where the cube's
    // shadow falls, and stay narrower than 0.9 of the width.
    const engine::ScreenRegion& region = packet.shadowRegions.Region(0);
    EXPECT_LT(region.x0, 0.5f);
    EXPECT_GT(region.x1, 0.5f);
    EXPECT_LT(region.x1 - region.x0, 0.9f) << "not the whole screen";
}

TEST_F(FrameBuilderTest, BlobShadowsStandInOnlyWhileTheShadowMapIsOffAndSoftShadowsCanBeRefused) {
    AddSun({60.0f, 0.0f, 0.0f});
    engine::GameObject* soldier = engine::GameObject::Create("Soldier");
    soldier->GetTransform().SetPosition({0.0f, 0.0f, 4.0f});
    // The soldier gets no mesh renderer, so any world vertices in this test come from the blob.
    soldier->AddComponent<engine::BlobShadow>();

    EXPECT_TRUE(Build().softShadows);
    EXPECT_TRUE(packet.worldBatches.empty()) << "the shadow map draws the soldier's shadow";
    engine::RenderSettings::SetSoftShadowsAllowed(false);
    // Refusing soft shadows leaves the map itself on, as the next check shows, so the blob must
    // not appear yet.
    EXPECT_FALSE(Build().softShadows);
    EXPECT_TRUE(packet.shadows);

    engine::RenderSettings::SetShadowsEnabled(false);
    Build();
    ASSERT_EQ(packet.worldBatches.size(), 1u);
    // Six vertices are two triangles: one quad for the one soldier.
    EXPECT_EQ(packet.worldBatches[0].vertexCount, 6u);
    for (const engine::DynamicVertex& vertex : packet.worldVertices) {
        EXPECT_NEAR(vertex.position.y, 0.06f, 1e-5f) << "flat, just above the ground under the soldier";
    }
}

TEST_F(FrameBuilderTest, TextInTheWorldAndOnTheScreen) {
    engine::GameObject* label = engine::GameObject::Create("Label");
    label->AddComponent<engine::TextMesh>("+2");
    engine::GameObject* title = engine::GameObject::Create("Title");
    auto* screenText = title->AddComponent<engine::ScreenText>("Level 1");
    // Switched off so that the vertex count below covers the glyphs alone.
    screenText->SetShadow(false);
    engine::ScreenDrawList::Current().AddRect({10.0f, 10.0f}, {50.0f, 20.0f}, Color::Black());

    const FramePacket& frame = Build();
    ASSERT_EQ(frame.worldBatches.size(), 1u);
    EXPECT_EQ(frame.worldBatches[0].kind, engine::DynamicKind::Text);
    EXPECT_EQ(frame.worldBatches[0].vertexCount, 2u * 6u);
    // "Level 1" has six glyphs with a shape (the space has none), then the rectangle.
    ASSERT_EQ(frame.screenBatches.size(), 2u);
    EXPECT_EQ(frame.screenBatches[0].vertexCount, 6u * 6u);
    EXPECT_EQ(frame.screenBatches[1].kind, engine::DynamicKind::Sprite);
    // Screen text sits around its anchor, the middle of the game area by default.
    float minX = 1e9f, maxX = -1e9f;
    // The text's batch comes first in the screen vertices, so indexing from zero covers exactly
    // its 36. The middle of their span should be near 270, half the width of 540 given to Build().
    for (uint32_t i = 0; i < frame.screenBatches[0].vertexCount; ++i) {
        minX = std::min(minX, frame.screenVertices[i].position.x);
        maxX = std::max(maxX, frame.screenVertices[i].position.x);
    }
    EXPECT_NEAR((minX + maxX) * 0.5f, 270.0f, 6.0f);

    // The draw list holds one frame's commands only.
    Frame();
    EXPECT_EQ(engine::ScreenDrawList::Current().CommandCount(), 0);
    // The rectangle was a single command and is gone, while the ScreenText component supplies its
    // text again for this build, which leaves one batch.
    EXPECT_EQ(Build().screenBatches.size(), 1u);
}

TEST_F(FrameBuilderTest, AWorldTextsOutlineLiesUnderItInEightDirectionsAndFadesWithIt) {
    engine::GameObject* label = engine::GameObject::Create("Label");
    auto* text = label->AddComponent<engine::TextMesh>("$25");
    text->SetCharacterSize(2.0f);
    text->SetColor({1.0f, 1.0f, 1.0f, 0.5f});
    // Three glyphs of six vertices make 18. With an outline there are eight copies and the fill,
    // so 9 * 18 = 162.
    const uint32_t plain = 3u * 6u;
    ASSERT_EQ(Build().worldBatches.at(0).vertexCount, plain);

    text->SetOutlineColor(Color::Black());
    text->SetOutlineWidth(0.1f);
    const FramePacket& frame = Build();
    ASSERT_EQ(frame.worldBatches.size(), 1u);
    ASSERT_EQ(frame.worldBatches[0].vertexCount, 9u * plain);
    const auto first = frame.worldBatches[0].firstVertex;
    // The fill comes last so that it is drawn over its outline: its first vertex follows 8 * 18 =
    // 144 outline vertices.
    const auto& fill = frame.worldVertices[first + 8u * plain];
    EXPECT_EQ(fill.color, engine::PackColor({1.0f, 1.0f, 1.0f, 0.5f}));
    for (uint32_t copy = 0; copy < 8u; ++copy) {
        const auto& rim = frame.worldVertices[first + copy * plain];
        // Black has an alpha of 1, yet the rim carries the text's 0.5; otherwise a dark outline
        // would stay behind while the text fades out.
        EXPECT_EQ(rim.color, engine::PackColor({0.0f, 0.0f, 0.0f, 0.5f})) << copy;
        // Each copy is the fill shifted by the width (0.1 of the character size) in the plane.
        const Vector3 shift = rim.position - fill.position;
        // 0.1 of a character size of 2 gives 0.2. The length is the same for the diagonal copies,
        // which therefore move about 0.14 along each axis.
        EXPECT_NEAR(shift.Magnitude(), 0.2f, 1e-4f) << copy;
        EXPECT_NEAR(shift.z, 0.0f, 1e-5f) << copy;
    }

    // The width is still 0.1 here, so the clear colour alone has to stop the eight copies from
    // being built.
    text->SetOutlineColor(Color::Clear());
    EXPECT_EQ(Build().worldBatches.at(0).vertexCount, plain);
}

TEST_F(FrameBuilderTest, WithoutACameraOnlyTheScreenIsDrawn) {
    // Has to come before Build(), which looks the camera up. The cube is there to show that scene
    // meshes drop out, while the text needs no camera.
    camera->SetEnabled(false);
    AddCube({0.0f, 0.0f, 0.0f}, Material::Create(Color::White()));
    engine::GameObject::Create("Title")->AddComponent<engine::ScreenText>("Paused");
    const FramePacket& frame = Build();
    EXPECT_FALSE(frame.hasCamera);
    EXPECT_TRUE(frame.opaqueBatches.empty());
    EXPECT_FALSE(frame.screenBatches.empty());
}

} // namespace
