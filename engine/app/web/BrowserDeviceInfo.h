#pragma once

#include "engine/services/IDeviceInfo.h"

#include <string>
#include <string_view>

namespace engine {

// What a browser tells about the device: the platform part of its user agent as the model,
// "Handheld" when fingers are the main pointer, and the browser as the device's name.
class BrowserDeviceInfo final : public IDeviceInfo {
public:
    BrowserDeviceInfo();

    const std::string& DeviceModel() const override { return _model; }
    const std::string& DeviceTypeName() const override { return _type; }
    const std::string& DeviceName() const override { return _name; }
    int GraphicsMemorySize() const override { return _graphicsMemory; }
    void SetGraphicsMemorySize(int megabytes) override { _graphicsMemory = megabytes > 0 ? megabytes : 0; }

    // "Linux; Android 14; Pixel 8" from "Mozilla/5.0 (Linux; Android 14; Pixel 8) ...", or empty.
    static std::string ModelFromUserAgent(std::string_view userAgent);
    // The browser's name and major version ("Chrome 126"), or "Browser".
    static std::string BrowserFromUserAgent(std::string_view userAgent);

private:
    std::string _model;
    std::string _type;
    std::string _name;
    int _graphicsMemory = 0;
};

} // namespace engine
