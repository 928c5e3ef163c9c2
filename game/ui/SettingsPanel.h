#pragma once

#include "game/ui/ISettingsPanel.h"
#include "game/ui/Panel.h"
#include "game/ui/PanelListener.h"

namespace engine {
class Animator;
namespace ui {
class Image;
}
} // namespace engine

namespace Game::Scripts::UI {

// The settings sheet: the sound and haptics switches and a close button. It opens and closes
// with its animator's "Open" and "Close" triggers; the end of the closing animation calls
// IsFinishAnimation, which hands the close to the menu manager. The animator runs on real time,
// because the game is paused while the sheet is up.
class SettingsPanel final : public Panel {
public:
    engine::Ref<engine::ui::Image> hapticButtonImage;
    engine::Ref<engine::ui::Image> soundButtonImage;
    engine::Ref<engine::Animator> animator;
    PanelListener<ISettingsPanel> listener;

    void Start() override;
    void Display() override;

    void HapticButtonTapped();
    void SoundButtonTapped();
    void CloseButtonTapped();
    void IsFinishAnimation();
    // Whether the closing animation is playing (the sheet is still up).
    bool IsClosing() const { return _closing; }

    static void Declare(engine::TypeBuilder<SettingsPanel>& type);

private:
    // The first child of a toggle button's image is its off marker.
    static void RefreshToggleButton(engine::ui::Image* buttonImage, bool enabled);
    void RefreshToggleButtons();
    void PlaySound();

    bool _closing = false;
};

} // namespace Game::Scripts::UI
