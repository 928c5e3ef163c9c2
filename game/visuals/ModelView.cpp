/*
 * Builds the chosen model under this object in Awake, when the authored fields are already
 * expected to be set; changing them later rebuilds nothing.
 */
#include "game/visuals/ModelView.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/visuals/GameModels.h"

namespace Game::Visuals {

// A new model needs a name here as well as a case in Awake, whose switch has no default and would
// build nothing.
void DeclareEnum(engine::EnumBuilder<ModelView::Model>& names) {
    names.Value("Soldier", ModelView::Model::Soldier)
        .Value("Tree", ModelView::Model::Tree)
        .Value("Rock", ModelView::Model::Rock)
        .Value("Crate", ModelView::Model::Crate);
}

void ModelView::Declare(engine::TypeBuilder<ModelView>& type) {
    type.Field("model", &ModelView::model).Field("color", &ModelView::color);
}

void ModelView::Awake() {
    engine::Transform& transform = GetTransform();
    switch (model) {
    case Model::Soldier: {
        GameModels::Soldier(transform, color);
        // The animator goes on this object, the parent of the built model, and all soldiers point
        // it at the same controller.
        auto* animator = GetGameObject().AddComponent<engine::Animator>();
        animator->SetController(&GameModels::HumanoidController());
        break;
    }
    // Trees and rocks have fixed colours, so the color field is ignored for them.
    case Model::Tree:
        GameModels::Tree(transform);
        break;
    case Model::Rock:
        GameModels::Rock(transform);
        break;
    case Model::Crate:
        GameModels::Crate(transform, color);
        break;
    }
}

} // namespace Game::Visuals
