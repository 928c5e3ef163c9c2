#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/data/TypeBuilder.h"

#include <vector>

namespace Game::Scripts::UI {

// A screen of the UI that the menu manager shows and hides. It knows the panels right around it:
// the one on its parent object and those on its direct children.
class Panel : public engine::Component {
public:
    engine::Ref<Panel> parent;
    std::vector<engine::Ref<Panel>> children;

    void Start() override;
    virtual void Display();
    virtual void Hide();
    bool IsShown() const;

protected:
    template <typename T>
    static void DeclarePanel(engine::TypeBuilder<T>& type) {
        type.Operation("Display", &Panel::Display).Operation("Hide", &Panel::Hide);
    }
};

} // namespace Game::Scripts::UI
