/*
 * Declares a fading component with one general entry, SetAlpha, and fixed-duration wrappers that
 * authored callbacks can use with one argument or none.
 */
#pragma once

#include "engine/core/Component.h"
#include "engine/data/TypeBuilder.h"

#include <vector>

namespace engine {
class Renderer;
}

namespace Game::Scripts::Play {

// Makes a piece of scenery see-through while the follower camera is inside its trigger.
class Fader final : public engine::Component {
public:
    static constexpr const char* FollowerCamTag = "FollowerCam";

    // Root of the faded pieces; when unset, the component's own object is the root.
    engine::Ref<engine::Transform> container;

    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    void SetAlpha(float alpha, float duration);
    void SetRendererAlphas(float alpha) { SetAlpha(alpha, 0.7f); }
    void SetRendererAlpha1() { SetAlpha(1.0f, 1.0f); }
    // Stops at 0.2, so the pieces remain faintly visible.
    void SetRendererAlpha0() { SetAlpha(0.2f, 1.0f); }
    void GetAllRenderers();
    static bool CheckRendererComponents(const engine::Renderer& item);

    const std::vector<engine::Ref<engine::Renderer>>& Renderers() const { return _renderers; }

    static void Declare(engine::TypeBuilder<Fader>& type);

private:
    // References rather than plain pointers, because a renderer may be destroyed while listed;
    // each use checks for null.
    std::vector<engine::Ref<engine::Renderer>> _renderers;
};

} // namespace Game::Scripts::Play
