/*
 * Fades a group of renderers by tweening the alpha of their materials. Start collects the
 * renderers once, and the trigger callbacks or authored operations then send the whole group to a
 * new alpha through SetAlpha. Objects added later take part only after GetAllRenderers runs again.
 */
#include "game/play/Fader.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextMesh.h"
#include "engine/tween/Tweens.h"

namespace Game::Scripts::Play {

void Fader::Declare(engine::TypeBuilder<Fader>& type) {
    type.Field("container", &Fader::container)
        .Operation<float>("SetRendererAlphas", &Fader::SetRendererAlphas)
        .Operation("SetRendererAlpha1", &Fader::SetRendererAlpha1)
        .Operation("SetRendererAlpha0", &Fader::SetRendererAlpha0);
}

void Fader::Start() {
    GetAllRenderers();
}

// Looks below the renderer's object as well, so a mesh with a label or an effect among its
// children is left out too.
bool Fader::CheckRendererComponents(const engine::Renderer& item) {
    // Effects and 3D labels keep their own look.
    const engine::GameObject& object = item.GetGameObject();
    return object.GetComponentInChildren<engine::ParticleBurst>(true) == nullptr &&
           object.GetComponentInChildren<engine::TextMesh>(true) == nullptr;
}

void Fader::GetAllRenderers() {
    // Starting from an empty list lets this be called again without listing a renderer twice.
    _renderers.clear();
    const engine::Transform* root = container.Get();
    const engine::GameObject& below = root != nullptr ? root->GetGameObject() : GetGameObject();
    std::vector<engine::Renderer*> found;
    below.GetComponentsInChildren<engine::Renderer>(found);
    for (engine::Renderer* renderer : found) {
        // Renderers inactive or disabled at this moment are skipped and do not join when they are
        // enabled later.
        if (renderer->IsActiveAndEnabled() && CheckRendererComponents(*renderer)) {
            // Its own material instance now rather than when the camera first comes near.
            renderer->GetMaterial();
            _renderers.emplace_back(renderer);
        }
    }
}

void Fader::OnTriggerEnter(engine::Collider& other) {
    // Other colliders pass through without effect; only the tagged camera object fades the
    // scenery.
    if (other.CompareTag(FollowerCamTag)) {
        SetAlpha(0.1f, 0.7f);
    }
}

void Fader::OnTriggerExit(engine::Collider& other) {
    if (other.CompareTag(FollowerCamTag)) {
        SetAlpha(1.0f, 0.7f);
    }
}

void Fader::SetAlpha(float alpha, float duration) {
    for (const engine::Ref<engine::Renderer>& entry : _renderers) {
        engine::Renderer* renderer = entry.Get();
        // A piece destroyed since the list was built is passed over and the rest still fade.
        if (renderer == nullptr) {
            continue;
        }
        // Its own material instance: fading one piece never fades another sharing the material.
        engine::Material* material = &renderer->GetMaterial();
        // Alpha shows only on a transparent surface, so the switch comes before the tween.
        material->SetSurface(engine::SurfaceType::Transparent);
        engine::Tweens::To(
            *renderer, [material] { return material->GetColor().a; },
            [material](float value) {
                // The colour is read afresh at each step and only its alpha replaced, so a tint
                // changed during the fade is kept.
                engine::Color color = material->GetColor();
                color.a = value;
                material->SetColor(color);
            },
            alpha, duration);
    }
}

} // namespace Game::Scripts::Play
