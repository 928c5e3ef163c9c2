/*
 * Holds device facts in plain members, preset to usable values, which a test replaces through the
 * constructor or the setters. The text getters return references to those members, so a reference
 * kept by the code under test shows the new text after a setter runs.
 */
#pragma once

#include "engine/services/IDeviceInfo.h"

#include <string>
#include <utility>

namespace engine {

// Test double with facts set by the test.
class FakeDeviceInfo final : public IDeviceInfo {
public:
    FakeDeviceInfo() = default;
    FakeDeviceInfo(std::string model, std::string type, std::string name, int graphicsMemory)
        : _model(std::move(model)), _type(std::move(type)), _name(std::move(name)),
          _graphicsMemory(graphicsMemory) {}

    const std::string& DeviceModel() const override { return _model; }
    const std::string& DeviceTypeName() const override { return _type; }
    const std::string& DeviceName() const override { return _name; }
    int GraphicsMemorySize() const override { return _graphicsMemory; }
    // Zero and negative sizes both end as 0, which the interface defines as not reported yet: -5
    // is stored as 0, 2048 as 2048.
    void SetGraphicsMemorySize(int megabytes) override { _graphicsMemory = megabytes > 0 ? megabytes : 0; }

    void SetDeviceModel(std::string model) { _model = std::move(model); }
    void SetDeviceTypeName(std::string type) { _type = std::move(type); }
    void SetDeviceName(std::string name) { _name = std::move(name); }

private:
    std::string _model = "Test Device";
    std::string _type = "Handheld";
    std::string _name = "test-device";
    int _graphicsMemory = 1024;
};

} // namespace engine
