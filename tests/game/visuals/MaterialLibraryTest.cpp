/*
 * Checks that objects drawn with the same look share one material, and that changing one object
 * does not change the others. Views are built from a colour, an unlit flag and a stripe count, and
 * their renderers' material pointers are compared; equal pointers mean sharing. The library's
 * material count, taken before a step and compared after it, shows whether that step created
 * anything. The second test applies the same checks to a model built twice.
 */
#include "game/visuals/MaterialLibrary.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/visuals/GameModels.h"
#include "game/visuals/PrimitiveView.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using engine::Color;
using Game::Visuals::MaterialLibrary;
using Game::Visuals::PrimitiveView;

class MaterialLibraryTest : public ::testing::Test {
protected:
    // Objects live in the runtime, so it is reset on both sides of a test and no view or model
    // carries over into the next.
    void SetUp() override { engine::Runtime::Reset(); }
    void TearDown() override { engine::Runtime::Reset(); }

    static PrimitiveView& View(const Color& color, bool unlit = false, int stripes = 0) {
        // Created inactive and switched on after the fields are set, so that the view wakes with
        // its complete look instead of the defaults.
        engine::GameObject* object = engine::GameObject::Create("View", nullptr, false);
        auto* view = object->AddComponent<PrimitiveView>();
        view->color = color;
        view->unlit = unlit;
        view->stripes = stripes;
        object->SetActive(true);
        return *view;
    }
    static engine::Renderer& RendererOf(PrimitiveView& view) { return *view.GetRenderer(); }
};

TEST_F(MaterialLibraryTest, ViewsOfOneLookShareOneMaterialThatNoViewChanges) {
    PrimitiveView& first = View(Color::Red());
    PrimitiveView& second = View(Color::Red());
    EXPECT_EQ(RendererOf(first).SharedMaterial(), RendererOf(second).SharedMaterial());
    // The same red counts as another look once it is unlit, so colour alone does not decide the
    // sharing.
    EXPECT_NE(RendererOf(View(Color::Red(), true)).SharedMaterial(), RendererOf(first).SharedMaterial());
    EXPECT_NE(RendererOf(View(Color::Blue())).SharedMaterial(), RendererOf(first).SharedMaterial());

    // Belts of one stripe share their texture; the stripes make a look of their own.
    PrimitiveView& belt = View(Color::Red(), false, 4);
    PrimitiveView& other = View(Color::Red(), false, 4);
    const engine::Material& drawn = RendererOf(belt).DrawnMaterial();
    ASSERT_NE(drawn.MainTexture(), nullptr);
    EXPECT_EQ(RendererOf(other).SharedMaterial(), RendererOf(belt).SharedMaterial());
    EXPECT_NE(RendererOf(belt).SharedMaterial(), RendererOf(first).SharedMaterial());
    // Six stripes need a texture of their own; the four-stripe one cannot be reused for them.
    EXPECT_NE(RendererOf(View(Color::Red(), false, 6)).DrawnMaterial().MainTexture(), drawn.MainTexture());

    // A hit flash tints one view's own instance; the shared material and the other view stay red.
    RendererOf(first).GetMaterial().SetColor(Color::White());
    EXPECT_EQ(RendererOf(second).DrawnMaterial().GetColor(), Color::Red());
    // Just the colour is set. The look's other defaults have to match those of a plain view, or
    // Find would not return the material that the second view uses.
    MaterialLibrary::Look red;
    red.color = Color::Red();
    EXPECT_EQ(MaterialLibrary::Get().Find(red), RendererOf(second).SharedMaterial());
    EXPECT_EQ(MaterialLibrary::Get().Find(red)->GetColor(), Color::Red());

    // A colour that equals nothing (NaN) still draws, without filling the library.
    const size_t kept = MaterialLibrary::Get().MaterialCount();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // NaN is unequal even to itself, so a search by equality would never find an earlier entry. If
    // such looks were kept, the two views here would raise the count by 2, and a view built
    // repeatedly would add to it without end.
    EXPECT_NE(RendererOf(View(Color(nan, 0.0f, 0.0f, 1.0f))).SharedMaterial(), nullptr);
    View(Color(nan, 0.0f, 0.0f, 1.0f));
    EXPECT_EQ(MaterialLibrary::Get().MaterialCount(), kept);
}

TEST_F(MaterialLibraryTest, ModelsBuiltAgainShareTheirColoursUnderTheBuildersNames) {
    engine::GameObject* a = engine::GameObject::Create("A");
    engine::GameObject* b = engine::GameObject::Create("B");
    Game::Visuals::GameModels::Rock(a->GetTransform());
    // Counted after the first rock, so that the materials it may have made itself do not matter,
    // only what the second one adds.
    const size_t made = MaterialLibrary::Get().MaterialCount();
    Game::Visuals::GameModels::Rock(b->GetTransform());
    EXPECT_EQ(MaterialLibrary::Get().MaterialCount(), made) << "a second rock makes no material";

    const auto stone = [](engine::GameObject* root) {
        // Both parts of the path must exist, since the result of Find is used without a check;
        // renaming a part in the builder breaks this lookup.
        return root->GetTransform().Find("Model/Stone")->GetGameObject().GetComponent<engine::MeshRenderer>();
    };
    const auto pebble = [](engine::GameObject* root) {
        return root->GetTransform()
            .Find("Model/Pebble")
            ->GetGameObject()
            .GetComponent<engine::MeshRenderer>();
    };
    EXPECT_EQ(stone(a)->SharedMaterial(), stone(b)->SharedMaterial());
    EXPECT_NE(stone(a)->SharedMaterial(), pebble(a)->SharedMaterial());
    EXPECT_EQ(stone(a)->SharedMaterial()->Name(), "Model colour 0");
    // Read from the second rock on purpose: it made no material, so the name it shows was given
    // when the first rock was built.
    EXPECT_EQ(pebble(b)->SharedMaterial()->Name(), "Model colour 1");
}

} // namespace
