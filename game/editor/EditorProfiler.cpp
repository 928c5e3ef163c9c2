/*
 * Gathers device facts and the active scene's name into strings when the view is enabled, then
 * pushes them to their labels in one pass. From then on the per-frame update only measures the
 * frame rate, counting frames over a short window of unscaled time and writing the label when the
 * window closes.
 */
#include "game/editor/EditorProfiler.h"

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/services/IDeviceInfo.h"
#include "engine/services/Services.h"

#include <cmath>

namespace Game::Scripts::UI::Editors {

namespace {
void Show(const engine::Ref<engine::ui::Label>& label, const std::string& text) {
    if (engine::ui::Label* shown = label.Get()) {
        shown->SetText(text);
    }
}
} // namespace

void EditorProfiler::Declare(engine::TypeBuilder<EditorProfiler>& type) {
    type.Field("deviceModelText", &EditorProfiler::deviceModelText)
        .Field("deviceTypeText", &EditorProfiler::deviceTypeText)
        .Field("deviceNameText", &EditorProfiler::deviceNameText)
        .Field("graphicsMemorySizeText", &EditorProfiler::graphicsMemorySizeText)
        .Field("currentSceneText", &EditorProfiler::currentSceneText)
        .Field("fpsText", &EditorProfiler::fpsText);
}

// The window restarts so that frames counted before a disable do not mix into the first new
// reading. The frame rate label keeps its text until that window ends.
void EditorProfiler::OnEnable() {
    _windowSeconds = 0.0f;
    _windowFrames = 0;
    SetDeviceProperties();
    SetTexts();
}

void EditorProfiler::Update() {
    CalculateFPS();
}

void EditorProfiler::SetDeviceProperties() {
    const engine::IDeviceInfo& device = engine::Services::Device();
    _deviceModel = device.DeviceModel();
    _deviceType = device.DeviceTypeName();
    _deviceName = device.DeviceName();
    _graphicsMemorySize = std::to_string(device.GraphicsMemorySize());
    // Read only when this runs, so a scene change while the view stays enabled is not shown.
    _currentScene = engine::SceneManager::GetActiveScene().Name();
}

void EditorProfiler::SetTexts() {
    Show(deviceModelText, _deviceModel);
    Show(deviceTypeText, _deviceType);
    Show(deviceNameText, _deviceName);
    Show(graphicsMemorySizeText, _graphicsMemorySize);
    Show(currentSceneText, _currentScene);
}

void EditorProfiler::CalculateFPS() {
    _windowSeconds += engine::Time::UnscaledDeltaTime();
    _windowFrames += 1;
    if (_windowSeconds < FpsWindow) {
        return;
    }
    // The divisor is at least FpsWindow here, never 0. For example, 31 frames in 0.52 seconds give
    // about 59.6, shown as 60.
    _fps = static_cast<float>(_windowFrames) / _windowSeconds;
    _windowSeconds = 0.0f;
    _windowFrames = 0;
    const int whole = static_cast<int>(std::ceil(_fps));
    // Refreshed twice a second, so the label's text is rebuilt only then.
    _fpsShown = std::to_string(whole);
    Show(fpsText, _fpsShown);
}

} // namespace Game::Scripts::UI::Editors
