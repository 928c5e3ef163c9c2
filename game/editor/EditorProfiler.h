#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/data/TypeBuilder.h"
#include "engine/ui/Label.h"

#include <string>

namespace Game::Scripts::UI::Editors {

// The editor's profiler view: device facts and the frame rate.
class EditorProfiler final : public engine::Component {
public:
    engine::Ref<engine::ui::Label> deviceModelText;
    engine::Ref<engine::ui::Label> deviceTypeText;
    engine::Ref<engine::ui::Label> deviceNameText;
    engine::Ref<engine::ui::Label> graphicsMemorySizeText;
    engine::Ref<engine::ui::Label> currentSceneText;
    engine::Ref<engine::ui::Label> fpsText;

    // Real seconds over which frames are counted for one reading.
    static constexpr float FpsWindow = 0.5f;

    void OnEnable() override;
    void Update() override;

    void SetDeviceProperties();
    void SetTexts();
    void CalculateFPS();

    float Fps() const { return _fps; }

    static void Declare(engine::TypeBuilder<EditorProfiler>& type);

private:
    std::string _deviceModel;
    std::string _deviceType;
    std::string _deviceName;
    std::string _graphicsMemorySize;
    std::string _currentScene;
    float _fps = 0.0f;
    // Real time, so the reading stays true while the editor pauses the game.
    float _windowSeconds = 0.0f;
    int _windowFrames = 0;
    std::string _fpsShown;
};

} // namespace Game::Scripts::UI::Editors
