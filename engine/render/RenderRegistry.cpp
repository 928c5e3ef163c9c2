/*
 * Keeps plain, non-owning pointers to what can be drawn, so objects must be removed before they
 * are destroyed. Renderers remember their own slot for constant-time removal, while lights and
 * texts use a linear search that preserves order.
 */
#include "engine/render/RenderRegistry.h"

#include "engine/render/Renderer.h"

#include <algorithm>

namespace engine {

namespace {
template <typename T>
void AddOnce(std::vector<T*>& list, T& item) {
    if (std::find(list.begin(), list.end(), &item) == list.end()) {
        list.push_back(&item);
    }
}
template <typename T>
void RemoveKeepingOrder(std::vector<T*>& list, T& item) {
    list.erase(std::remove(list.begin(), list.end(), &item), list.end());
}
} // namespace

RenderRegistry::RenderRegistry() {
    _renderers.reserve(1024);
    _lights.reserve(4);
    _screenTexts.reserve(32);
}

void RenderRegistry::Add(Renderer& renderer) {
    // A slot of 0 or more means already registered, so adding twice is harmless.
    if (renderer._registrySlot >= 0) {
        return;
    }
    renderer._registrySlot = static_cast<int>(_renderers.size());
    _renderers.push_back(&renderer);
}

void RenderRegistry::Remove(Renderer& renderer) {
    const int slot = renderer._registrySlot;
    if (slot < 0 || slot >= static_cast<int>(_renderers.size()) ||
        _renderers[static_cast<size_t>(slot)] != &renderer) {
        renderer._registrySlot = -1;
        return;
    }
    Renderer* last = _renderers.back();
    _renderers[static_cast<size_t>(slot)] = last;
    // Removing B from A, B, C moves C into slot 1. If the renderer is itself last, this writes its
    // old slot back, so the reset to -1 must come afterwards.
    last->_registrySlot = slot;
    _renderers.pop_back();
    renderer._registrySlot = -1;
}

void RenderRegistry::Add(Light& light) {
    AddOnce(_lights, light);
}
void RenderRegistry::Remove(Light& light) {
    RemoveKeepingOrder(_lights, light);
}
void RenderRegistry::Add(ScreenText& text) {
    AddOnce(_screenTexts, text);
}
void RenderRegistry::Remove(ScreenText& text) {
    RemoveKeepingOrder(_screenTexts, text);
}

} // namespace engine
