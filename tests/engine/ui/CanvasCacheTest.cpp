/*
 * Checks that a canvas drawing from its cache gives the same triangles as one drawn from nothing,
 * and that it does no work when nothing changed. The fixture builds a small HUD; tests change it,
 * run a frame and compare copies of the draw list. Where the amount of work matters, they also
 * read the cache's rebuild count and ask Redraw what it did. The last tests send raycasts, which
 * must follow the elements themselves and not the triangles drawn for them.
 */
#include "UiTestScene.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/UiDrawList.h"

#include <functional>
#include <vector>

namespace {

using engine::GameObject;
using engine::Vector2;
using DrawChange = engine::ui::CanvasCache::DrawChange;
using engine::ui::UiDrawList;
using engine::ui::UiFactory;
using engine::ui::UiSystem;

// Holds its own copies, so an earlier frame can still be compared after the draw list has been
// built again.
struct Snapshot {
    std::vector<engine::DynamicVertex> vertices;
    std::vector<engine::DynamicBatch> batches;
};

Snapshot Take(const UiDrawList& list) {
    return {list.Vertices(), list.Batches()};
}

// Compares exactly and in order, without a tolerance. The same triangles in another order count as
// different, which is how a change of sibling order shows. The sizes are compared first because
// the loops index both sides with one counter.
bool SameVertices(const Snapshot& a, const Snapshot& b) {
    if (a.vertices.size() != b.vertices.size() || a.batches.size() != b.batches.size()) {
        return false;
    }
    for (size_t i = 0; i < a.vertices.size(); ++i) {
        const engine::DynamicVertex& x = a.vertices[i];
        const engine::DynamicVertex& y = b.vertices[i];
        if (x.position != y.position || x.uv != y.uv || x.color != y.color) {
            return false;
        }
    }
    // Equal vertices can still be split into other draws, so ranges and textures have to match
    // too.
    for (size_t i = 0; i < a.batches.size(); ++i) {
        if (a.batches[i].firstVertex != b.batches[i].firstVertex ||
            a.batches[i].vertexCount != b.batches[i].vertexCount ||
            a.batches[i].texture != b.batches[i].texture) {
            return false;
        }
    }
    return true;
}

// A small HUD: a panel with a label and a bar, a second panel with a fading group, and a
// safe-area strip.
class CanvasCacheTest : public engine::test::UiTest {
protected:
    void SetUp() override {
        // Comes first, since everything below is placed under the Root() of the base class.
        UiTest::SetUp();
        canvasRoot = &Root();
        panel = &UiFactory::CreateImage("Panel", Root(), {0.1f, 0.1f, 0.1f, 0.8f})
                     ->GetGameObject()
                     .GetTransform();
        Place(panel->GetGameObject(), {0, 300}, {800, 200});
        label = UiFactory::CreateLabel("Counter", *panel, "12");
        bar = UiFactory::CreateImage("Bar", *panel, {0.2f, 0.8f, 0.3f, 1.0f});
        bar->type = engine::ui::ImageType::Filled;
        bar->SetFillAmount(0.5f);
        GameObject& faded = UiFactory::CreateImage("Faded", Root(), {1, 0, 0, 1})->GetGameObject();
        Place(faded, {0, -300}, {300, 300});
        group = faded.AddComponent<engine::ui::CanvasGroup>();
        safe = UiFactory::CreateElement("Safe", Root());
        safe->AddComponent<engine::ui::SafeArea>();
        UiFactory::CreateImage("Strip", safe->GetTransform(), {0, 0, 1, 1})
            ->GetGameObject()
            .GetComponent<engine::ui::RectTransform>()
            ->Place({0.5f, 1.0f}, {0, 0}, {1080, 60});
        Frame();
    }
    void TearDown() override {
        // Insets belong to the screen and not to a test's objects, so those set by the safe area
        // case are cleared here.
        engine::Screen::SetInsets({});
        UiTest::TearDown();
    }

    // The draw list as the renderer gets it after a frame.
    static Snapshot DrawnAfterFrame() {
        // The frame comes first so that pending changes are taken in before the list is read.
        Frame();
        return Take(UiSystem::Get().BuildDrawList());
    }
    // The same UI drawn from nothing: the canvas is switched off and on, which drops what it kept.
    Snapshot DrawnAfresh() {
        canvasObject->SetActive(false);
        canvasObject->SetActive(true);
        return DrawnAfterFrame();
    }

public:
    // Open to the table of changes below.
    engine::Transform* canvasRoot = nullptr;
    // These pointers own nothing. The last cases of the table destroy the panel's image and the
    // group's whole object, so group must not be used after that.
    engine::Transform* panel = nullptr;
    engine::ui::Label* label = nullptr;
    engine::ui::Image* bar = nullptr;
    engine::ui::CanvasGroup* group = nullptr;
    GameObject* safe = nullptr;
};

TEST_F(CanvasCacheTest, EveryKindOfChangeReachesTheDrawListAsIfDrawnAfresh) {
    // One after another on the same screen; the ones that take things away come last.
    struct Case {
        // Names the case in a failure message.
        const char* what;
        // Gets the test as an argument, so the lambdas need no captures and reach the elements
        // through its public members.
        std::function<void(CanvasCacheTest&)> change;
    };
    // Each case starts from what the earlier ones left behind. The bar, for example, gets its
    // colour back before its fill changes, and the group is shown again after its fade. A new case
    // has to be visible at its place in the order, or the first check in the loop fails.
    const Case cases[] = {
        {"a rect field",
         [](CanvasCacheTest& t) {
             t.panel->GetGameObject().GetComponent<engine::ui::RectTransform>()->sizeDelta = {600, 250};
         }},
        {"a parent's transform",
         [](CanvasCacheTest& t) {
             t.panel->SetLocalScale({1.5f, 1.5f, 1.0f});
         }},
        {"a tween of the local position",
         [](CanvasCacheTest& t) {
             // Sets the transform's position directly, as opposed to a field of the RectTransform
             // as in the first case.
             t.panel->SetLocalPosition({10, 400, 0});
         }},
        {"a text",
         [](CanvasCacheTest& t) {
             t.label->SetText("13");
         }},
        {"a text's style",
         [](CanvasCacheTest& t) {
             t.label->SetFontSize(60.0f);
         }},
        {"a colour",
         [](CanvasCacheTest& t) {
             t.bar->color = {1, 1, 1, 1};
         }},
        {"a colour made fully transparent",
         [](CanvasCacheTest& t) {
             t.bar->color = {1, 1, 1, 0};
         }},
        {"a transparent colour shown again",
         [](CanvasCacheTest& t) {
             t.bar->color = {1, 1, 1, 1};
         }},
        {"an image's fill",
         [](CanvasCacheTest& t) {
             t.bar->SetFillAmount(0.75f);
         }},
        {"an image's shape",
         [](CanvasCacheTest& t) {
             t.bar->cornerRadius = 20.0f;
         }},
        {"a group's opacity",
         [](CanvasCacheTest& t) {
             t.group->alpha = 0.5f;
         }},
        {"a group faded out",
         [](CanvasCacheTest& t) {
             t.group->alpha = 0.0f;
         }},
        {"a group shown again",
         [](CanvasCacheTest& t) {
             t.group->alpha = 1.0f;
         }},
        {"sibling order",
         [](CanvasCacheTest& t) {
             // The bar was created after the label, so this swaps their places in the list.
             t.bar->GetGameObject().GetTransform().SetAsFirstSibling();
         }},
        {"reparenting",
         [](CanvasCacheTest& t) {
             t.bar->GetGameObject().GetTransform().SetParent(t.canvasRoot, false);
         }},
        {"deactivation",
         [](CanvasCacheTest& t) {
             t.label->GetGameObject().SetActive(false);
         }},
        {"a new element",
         [](CanvasCacheTest& t) {
             UiFactory::CreateImage("New", *t.panel, {1, 1, 0, 1});
         }},
        {"the screen size",
         [](CanvasCacheTest&) {
             // The new size stays in force for the cases that follow.
             engine::Screen::Set(720, 1560);
         }},
        {"the safe area",
         [](CanvasCacheTest&) {
             engine::Screen::SetInsets({0, 40, 0, 90});
         }},
        {"a disabled graphic",
         [](CanvasCacheTest& t) {
             t.bar->SetEnabled(false);
         }},
        {"a removed graphic",
         [](CanvasCacheTest& t) {
             // Removes only the component; the panel's object and its children stay.
             engine::Object::DestroyImmediate(t.panel->GetGameObject().GetComponent<engine::ui::Image>());
         }},
        {"a destroyed element",
         [](CanvasCacheTest& t) {
             engine::Object::DestroyImmediate(&t.group->GetGameObject());
         }},
    };
    for (const Case& c : cases) {
        // Taken anew for each case, because the previous one has changed the screen.
        const Snapshot before = DrawnAfterFrame();
        c.change(*this);
        const Snapshot cached = DrawnAfterFrame();
        // Without this check, a change that has no visible effect would pass the next one without
        // testing anything.
        EXPECT_FALSE(SameVertices(cached, before)) << c.what << ": the change should show";
        // DrawnAfresh drops the cache, so it may run only after the cached result has been taken.
        EXPECT_TRUE(SameVertices(cached, DrawnAfresh())) << c.what;
    }
}

TEST_F(CanvasCacheTest, AnUnchangedUiIsNeitherWalkedAgainNorRedrawn) {
    engine::ui::CanvasCache& cache = canvas->Cache();
    const Snapshot first = DrawnAfterFrame();
    const uint64_t rebuilds = cache.Rebuilds();
    // Objects elsewhere in the scene coming and going (a pool's bullets) leave the canvas alone.
    GameObject* bullet = GameObject::Create("Bullet");
    // The bullet is switched on, off and on again, so both directions of the change are covered.
    for (int frame = 0; frame < 3; ++frame) {
        bullet->SetActive(frame % 2 == 0);
        Frame();
        // Redraw brings the cache up to date and reports what that took, so None means there was
        // nothing left to do after the frame.
        EXPECT_EQ(cache.Redraw(*canvas), DrawChange::None) << frame;
    }
    EXPECT_EQ(cache.Rebuilds(), rebuilds);
    EXPECT_TRUE(SameVertices(Take(UiSystem::Get().BuildDrawList()), first));
    // Writing the same values again is no change either.
    label->SetText("12");
    group->alpha = 1.0f;
    Frame();
    EXPECT_EQ(cache.Redraw(*canvas), DrawChange::None);
    // A new colour or fill keeps the triangles' count: they are replaced in place.
    bar->SetFillAmount(0.8f);
    Frame();
    EXPECT_EQ(cache.Redraw(*canvas), DrawChange::Patched);
    // Going from a fill of 0.5 to 0.8 only moves existing vertices, so it does not count as a
    // rebuild.
    EXPECT_EQ(cache.Rebuilds(), rebuilds);
}

TEST_F(CanvasCacheTest, ChangesWhileHiddenShowOnceTheGroupIsVisibleAgain) {
    group->alpha = 0.0f;
    DrawnAfterFrame();
    auto* image = group->GetGameObject().GetComponent<engine::ui::Image>();
    // Turns the red image green while its group draws nothing. A cache that simply skipped hidden
    // changes would bring back the red one, and the comparison with a fresh drawing at the end
    // would fail.
    image->color = {0, 1, 0, 1};
    const Snapshot hidden = DrawnAfterFrame();
    // Nothing to redraw again and again for an invisible change.
    EXPECT_EQ(canvas->Cache().Redraw(*canvas), DrawChange::None);
    group->alpha = 1.0f;
    const Snapshot shown = DrawnAfterFrame();
    EXPECT_FALSE(SameVertices(shown, hidden));
    EXPECT_TRUE(SameVertices(shown, DrawnAfresh()));
}

// An invisible hit area (a button's image at alpha 0) is no pixels to the renderer, yet pointers
// still find it.
TEST_F(CanvasCacheTest, AFullyTransparentHitAreaDrawsNothingYetTakesPointers) {
    GameObject& faded = group->GetGameObject();
    const size_t shown = DrawnAfterFrame().vertices.size();
    faded.GetComponent<engine::ui::Image>()->color = {1, 1, 1, 0};
    // A plain image is two triangles of three vertices, and all six have to go.
    EXPECT_EQ(DrawnAfterFrame().vertices.size(), shown - 6);
    EXPECT_EQ(UiSystem::Get().RaycastTop(ScreenPoint({0, -300})), &faded);
}

TEST_F(CanvasCacheTest, PointersHitWhatTheFrameChangedAtOnce) {
    // A handler adds an element and another pointer asks what is under it in the same frame.
    GameObject& faded = group->GetGameObject();
    const Vector2 centre = ScreenPoint({0, -300});
    EXPECT_EQ(UiSystem::Get().RaycastTop(centre), &faded);
    // There is no Frame() between the changes and the raycasts in this test, so each raycast must
    // see the elements as they are now. The cover is a child of the faded image and therefore lies
    // above it.
    GameObject* cover = &UiFactory::CreateImage("Cover", faded.GetTransform(), {0, 0, 0, 1})->GetGameObject();
    EXPECT_EQ(UiSystem::Get().RaycastTop(centre), cover);
    // Takes the parent out of the running, which leaves the cover as the only hit, and nothing at
    // all once the cover is destroyed.
    faded.GetComponent<engine::ui::Image>()->raycastTarget = false;
    std::vector<GameObject*> hits;
    UiSystem::Get().RaycastAll(centre, hits);
    EXPECT_EQ(hits, std::vector<GameObject*>{cover});
    engine::Object::DestroyImmediate(cover);
    EXPECT_EQ(UiSystem::Get().RaycastTop(centre), nullptr);
}

} // namespace
