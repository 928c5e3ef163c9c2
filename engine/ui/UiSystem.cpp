#include "engine/ui/UiSystem.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/EventSystem.h"

#include <algorithm>

namespace engine::ui {

namespace {
// Early in the input phase, so the events of a press are out before anything reads the input.
constexpr int InputOrder = 100;
// Late in its phase: after the camera brain and anything else that moves things after updates.
constexpr int LayoutOrder = 900;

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
    _drawnCanvases.reserve(16);
    _drawnOffsets.reserve(16);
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
    const std::vector<Canvas*>& canvases = Canvases();
    for (Canvas* canvas : canvases) {
        canvas->ApplyLayout();
    }
    for (Canvas* canvas : canvases) {
        canvas->Cache().Layout(*canvas);
    }
}

GameObject* UiSystem::RaycastTop(Vector2 screenPoint) const {
    const std::vector<Canvas*>& canvases = Canvases();
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        CanvasCache& cache = (*it)->Cache();
        cache.Sync(**it);
        if (GameObject* hit = cache.RaycastTop(screenPoint)) {
            return hit;
        }
    }
    return nullptr;
}

void UiSystem::RaycastAll(Vector2 screenPoint, std::vector<GameObject*>& hits) const {
    hits.clear();
    for (Canvas* canvas : Canvases()) {
        CanvasCache& cache = canvas->Cache();
        cache.Sync(*canvas);
        cache.RaycastAll(screenPoint, hits);
    }
    std::reverse(hits.begin(), hits.end());
}

const UiDrawList& UiSystem::BuildDrawList() {
    const std::vector<Canvas*>& canvases = Canvases();
    bool rebuilt = canvases != _drawnCanvases;
    for (Canvas* canvas : canvases) {
        rebuilt = canvas->Cache().Redraw(*canvas) == CanvasCache::DrawChange::Rebuilt || rebuilt;
    }
    if (rebuilt) {
        _drawList.Clear();
        _drawnOffsets.clear();
        for (Canvas* canvas : canvases) {
            _drawnOffsets.push_back(static_cast<uint32_t>(_drawList.Vertices().size()));
            _drawList.Append(canvas->Cache().DrawList());
        }
        _drawnCanvases = canvases;
        return _drawList;
    }
    // Vertices redrawn in place keep their batches here too.
    for (size_t i = 0; i < canvases.size(); ++i) {
        const CanvasCache& cache = canvases[i]->Cache();
        if (cache.PatchedCount() > 0) {
            _drawList.OverwriteVertices(_drawnOffsets[i] + cache.PatchedFirst(),
                                        cache.DrawList().Vertices().data() + cache.PatchedFirst(),
                                        cache.PatchedCount());
        }
    }
    return _drawList;
}

} // namespace engine::ui
