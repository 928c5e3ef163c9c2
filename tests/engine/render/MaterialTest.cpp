/*
 * Checks how renderers share a Material and part from it, how property names map to its colour and
 * texture offset, and when its surface blends. GetMaterial() is the writing side: on first use it
 * gives the renderer an instance of its own, so changes stay with that renderer. DrawnMaterial()
 * shows what is in effect, the instance if there is one and the shared material otherwise, and
 * makes no instance itself.
 */
#include "engine/render/Material.h"
#include "engine/core/Log.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "tests/engine/render/RenderFixture.h"

#include <gtest/gtest.h>

namespace {

using engine::Color;
using engine::Material;
using engine::MeshRenderer;

class MaterialTest : public rendertest::RenderFixture {
protected:
    MeshRenderer* AddRenderer(const std::shared_ptr<Material>& material) {
        return engine::GameObject::Create("Piece")->AddComponent<MeshRenderer>(
            engine::Primitives::Get(engine::PrimitiveType::Cube), material);
    }
};

TEST_F(MaterialTest, ChangingOneRenderersMaterialLeavesTheOthersThatSharedIt) {
    auto shared = Material::Create(Color::Red());
    MeshRenderer* faded = AddRenderer(shared);
    MeshRenderer* other = AddRenderer(shared);

    faded->GetMaterial().SetColor({1.0f, 0.0f, 0.0f, 0.1f});

    EXPECT_TRUE(faded->HasMaterialInstance());
    EXPECT_FLOAT_EQ(faded->DrawnMaterial().GetColor().a, 0.1f);
    EXPECT_FLOAT_EQ(other->DrawnMaterial().GetColor().a, 1.0f);
    EXPECT_FLOAT_EQ(shared->GetColor().a, 1.0f);
    // The instance is made once; later calls change the same one.
    faded->GetMaterial().SetColor(Color::Blue());
    EXPECT_EQ(faded->DrawnMaterial().GetColor(), Color::Blue());
    EXPECT_EQ(&faded->GetMaterial(), &faded->DrawnMaterial());

    // Changing the shared material reaches only the renderers still sharing it.
    shared->SetColor(Color::Green());
    EXPECT_EQ(other->DrawnMaterial().GetColor(), Color::Green());
    EXPECT_EQ(faded->DrawnMaterial().GetColor(), Color::Blue());
    // Assigning a shared material drops the instance: the renderer turns to the shared green and
    // its own blue is lost.
    faded->SetSharedMaterial(shared);
    EXPECT_FALSE(faded->HasMaterialInstance());
    EXPECT_EQ(faded->DrawnMaterial().GetColor(), Color::Green());
}

TEST_F(MaterialTest, ARendererWithoutMaterialDrawsWhiteAndCanStillGetAnInstance) {
    // Nothing is there to copy, but GetMaterial() returns a reference, so it still has to provide
    // an instance to write to.
    MeshRenderer* bare = AddRenderer(nullptr);
    EXPECT_EQ(bare->DrawnMaterial().GetColor(), Color::White());
    bare->GetMaterial().SetColor(Color::Yellow());
    EXPECT_EQ(bare->DrawnMaterial().GetColor(), Color::Yellow());
}

TEST_F(MaterialTest, TheBeltsBaseMapOffsetScrollsPerRenderer) {
    auto belt = Material::Create(Color::White());
    MeshRenderer* first = AddRenderer(belt);
    MeshRenderer* second = AddRenderer(belt);
    first->GetMaterial().SetTextureOffset("_BaseMap", {0.0f, -0.25f});
    // The parentheses around the vector are needed: without them the preprocessor would split the
    // macro's arguments at the comma inside the braces.
    EXPECT_EQ(first->DrawnMaterial().GetTextureOffset("_BaseMap"), (engine::Vector2{0.0f, -0.25f}));
    EXPECT_EQ(first->DrawnMaterial().MainTextureOffset(), (engine::Vector2{0.0f, -0.25f}));
    // The second renderer still draws the shared material, which the first one's scrolling must
    // leave at zero.
    EXPECT_EQ(second->DrawnMaterial().GetTextureOffset("_BaseMap"), (engine::Vector2{0.0f, 0.0f}));
    // "_MainTex" names the same texture slot; "_BaseColor" and "_Color" the main colour.
    first->GetMaterial().SetTextureOffset("_MainTex", {0.5f, 0.0f});
    // The new offset replaces the old one whole: the earlier -0.25 in y is gone and not added to.
    EXPECT_EQ(first->DrawnMaterial().GetTextureOffset("_BaseMap"), (engine::Vector2{0.5f, 0.0f}));
    belt->SetColor("_BaseColor", Color::Red());
    EXPECT_EQ(belt->GetColor("_Color"), Color::Red());
}

TEST_F(MaterialTest, UnknownPropertiesWarnAndChangeNothing) {
    // Stands before the calls below so that their warnings are caught.
    engine::LogCapture log;
    Material material(Color::White());
    material.SetName("Belt");
    material.SetTextureOffset("_DetailMap", {1.0f, 1.0f});
    material.SetColor("_EmissionColor", Color::Red());
    EXPECT_EQ(material.MainTextureOffset(), (engine::Vector2{0.0f, 0.0f}));
    EXPECT_EQ(material.GetColor(), Color::White());
    // One warning for each of the two unknown names, the texture offset and the colour.
    EXPECT_EQ(log.CountAt(engine::LogLevel::Warning), 2);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Material 'Belt' has no property '_DetailMap'"));
}

TEST_F(MaterialTest, AMainColourAlphaBelowOneMakesTheSurfaceBlend) {
    Material material(Color::White());
    EXPECT_FALSE(material.IsTransparent());
    material.SetColor({1.0f, 1.0f, 1.0f, 0.1f});
    EXPECT_TRUE(material.IsTransparent());
    // Full alpha comes back first, so the surface type alone accounts for the last result.
    material.SetColor(Color::White());
    material.SetSurface(engine::SurfaceType::Transparent);
    EXPECT_TRUE(material.IsTransparent());
}

} // namespace
