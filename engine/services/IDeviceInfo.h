#pragma once

#include <string>

namespace engine {

// Facts about the machine, for the profiler view.
class IDeviceInfo {
public:
    virtual ~IDeviceInfo() = default;

    virtual const std::string& DeviceModel() const = 0;
    // "Handheld", "Console", "Desktop" or "Unknown".
    virtual const std::string& DeviceTypeName() const = 0;
    virtual const std::string& DeviceName() const = 0;
    // Graphics memory in megabytes; 0 until the renderer reports it.
    virtual int GraphicsMemorySize() const = 0;
    virtual void SetGraphicsMemorySize(int megabytes) = 0;
};

} // namespace engine
