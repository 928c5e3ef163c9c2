#include "engine/ui/UiSystem.h"

#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

#include <algorithm>

namespace engine::ui {

namespace {
// Early in the input phase, so the events of a press are out before anything reads the input.
constexpr int InputOrder = 100;
// Late in its phase: after the camera brain and anything else that moves things after updates.
constexpr int LayoutOrder = 900;

template <typename T, typename Each>
void ForEachComponent(GameObject& object, Each each) {
    for (size_t i = 0; i < object.ComponentCount(); ++i) {
        if (auto* typed = dynamic_cast<T*>(&object.ComponentAt(i)); typed != nullptr && typed->Enabled()) {
            each(*typed);
        }
    }
}
} // namespace

UiSystem& UiSystem::Get() {
    return Runtime::Get().Service<UiSystem>();
}

UiSystem* UiSystem::Find() {
    return Runtime::Get().FindService<UiSystem>();
}

UiSystem::UiSystem() {
    _canvases.reserve(16);
    _ordered.reserve(16);
    // The runtime drops its systems together with its services, so these are never removed by hand.
    Runtime& runtime = Runtime::Get();
    runtime.AddSystem(FramePhase::Input, InputOrder, [this] {
        Layout();
        EventSystem::Get().Process();
    });
    runtime.AddSystem(FramePhase::AfterLateUpdate, LayoutOrder, [this] { Layout(); });
}

void UiSystem::Add(Canvas& canvas) {
    if (std::find(_canvases.begin(), _canvases.end(), &canvas) == _canvases.end()) {
        _canvases.push_back(&canvas);
    }
}

void UiSystem::Remove(Canvas& canvas) {
    _canvases.erase(std::remove(_canvases.begin(), _canvases.end(), &canvas), _canvases.end());
}

void UiSystem::Add(CanvasRenderer& renderer) {
    if (std::find(_renderers.begin(), _renderers.end(), &renderer) == _renderers.end()) {
        _renderers.push_back(&renderer);
    }
}

void UiSystem::Remove(CanvasRenderer& renderer) {
    _renderers.erase(std::remove(_renderers.begin(), _renderers.end(), &renderer), _renderers.end());
}

const CanvasRenderer* UiSystem::Drawer() const {
    for (const CanvasRenderer* renderer : _renderers) {
        if (renderer->IsActiveAndEnabled()) {
            return renderer;
        }
    }
    return nullptr;
}

const std::vector<Canvas*>& UiSystem::Canvases() const {
    // Sorting orders can change at any time, so the order is checked on every use; an insertion
    // sort keeps equal orders in enable order and allocates nothing.
    _ordered.clear();
    for (Canvas* canvas : _canvases) {
        if (!canvas->IsRootCanvas()) {
            continue;
        }
        auto at = _ordered.end();
        while (at != _ordered.begin() && (*(at - 1))->sortingOrder > canvas->sortingOrder) {
            --at;
        }
        _ordered.insert(at, canvas);
    }
    return _ordered;
}

void UiSystem::Layout() {
    for (Canvas* canvas : Canvases()) {
        canvas->ApplyLayout();
    }
    Walk([](GameObject& object, RectTransform& rectTransform, const Rect& parent, const Rect&,
            const CanvasGroup::State& state) {
        rectTransform.ApplyLayout(parent);
        ForEachComponent<Selectable>(
            object, [&state](Selectable& selectable) { selectable.RefreshTint(state.interactable); });
    });
}

GameObject* UiSystem::RaycastTop(Vector2 screenPoint) const {
    GameObject* top = nullptr;
    Walk([&top, screenPoint](GameObject& object, RectTransform&, const Rect&, const Rect& rect,
                             const CanvasGroup::State& state) {
        if (!state.blocksRaycasts) {
            return;
        }
        ForEachComponent<Graphic>(object, [&](Graphic& graphic) {
            if (graphic.raycastTarget && graphic.HitTest(screenPoint, rect)) {
                top = &object;
            }
        });
    });
    return top;
}

void UiSystem::RaycastAll(Vector2 screenPoint, std::vector<GameObject*>& hits) const {
    hits.clear();
    Walk([&hits, screenPoint](GameObject& object, RectTransform&, const Rect&, const Rect& rect,
                              const CanvasGroup::State& state) {
        if (!state.blocksRaycasts) {
            return;
        }
        bool hit = false;
        ForEachComponent<Graphic>(object, [&](Graphic& graphic) {
            hit = hit || (graphic.raycastTarget && graphic.HitTest(screenPoint, rect));
        });
        if (hit) {
            hits.push_back(&object);
        }
    });
    std::reverse(hits.begin(), hits.end());
}

const UiDrawList& UiSystem::BuildDrawList() {
    _drawList.Clear();
    Walk([this](GameObject& object, RectTransform&, const Rect&, const Rect& rect,
                const CanvasGroup::State& state) {
        if (state.alpha <= 0.0f) {
            return;
        }
        for (const bool behind : {true, false}) {
            ForEachComponent<Graphic>(object, [&](Graphic& graphic) {
                if (graphic.DrawsBehind() == behind) {
                    graphic.Draw(_drawList, rect, state.alpha);
                }
            });
        }
    });
    return _drawList;
}

} // namespace engine::ui
