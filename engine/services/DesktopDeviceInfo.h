#pragma once

#include "engine/services/IDeviceInfo.h"

#include <string>
#include <string_view>

namespace engine {

// The desktop's facts: the CPU's model name, "Desktop", the host name, and the graphics memory
// that the renderer sets once it has a context.
class DesktopDeviceInfo final : public IDeviceInfo {
public:
    DesktopDeviceInfo();

    const std::string& DeviceModel() const override { return _model; }
    const std::string& DeviceTypeName() const override { return _type; }
    const std::string& DeviceName() const override { return _name; }
    int GraphicsMemorySize() const override { return _graphicsMemory; }
    void SetGraphicsMemorySize(int megabytes) override { _graphicsMemory = megabytes > 0 ? megabytes : 0; }

    // The CPU model named in the text of /proc/cpuinfo, or empty.
    static std::string CpuModelFromCpuInfo(std::string_view cpuInfo);

private:
    std::string _model;
    std::string _type = "Desktop";
    std::string _name;
    int _graphicsMemory = 0;
};

} // namespace engine
