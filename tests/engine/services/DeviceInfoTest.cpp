/*
 * Feeds sample cpuinfo texts to the static model parser, then checks a desktop device object whose
 * graphics memory size stays 0 until a setter supplies it.
 */
#include "engine/services/DesktopDeviceInfo.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(DeviceInfoTest, CpuModelComesFromTheFirstNamingField) {
    // Position in the text does not decide: the second case lists Hardware before Model and still
    // yields the Model value. Runs of spaces shrink to one, and an empty name gives an empty
    // string.
    const std::pair<std::string, std::string> cases[] = {
        {"processor\t: 0\nvendor_id\t: GenuineIntel\nmodel\t\t: 85\nmodel name\t: Intel(R) Xeon(R)   CPU @ "
         "2.20GHz\n",
         "Intel(R) Xeon(R) CPU @ 2.20GHz"},
        {"processor\t: 0\nBogoMIPS\t: 108.00\nCPU part\t: 0xd08\n\nHardware\t: BCM2835\nModel\t\t: Raspberry "
         "Pi 4\n",
         "Raspberry Pi 4"},
        {"Processor\t: ARMv7 Processor rev 10 (v7l)\nHardware\t: Freescale i.MX6\n", "Freescale i.MX6"},
        {"model name\t:\nprocessor\t: 0\n", ""},
        {"", ""},
    };
    for (const auto& [text, model] : cases) {
        EXPECT_EQ(DesktopDeviceInfo::CpuModelFromCpuInfo(text), model);
    }
}

TEST(DeviceInfoTest, DesktopFactsAreFilledAndGraphicsMemoryWaitsForTheRenderer) {
    DesktopDeviceInfo device;
    EXPECT_EQ(device.DeviceTypeName(), "Desktop");
    EXPECT_FALSE(device.DeviceModel().empty());
    EXPECT_FALSE(device.DeviceName().empty());
    EXPECT_EQ(device.GraphicsMemorySize(), 0);
    device.SetGraphicsMemorySize(2048);
    EXPECT_EQ(device.GraphicsMemorySize(), 2048);
    // A negative size is stored as 0 and does not leave the earlier 2048 in place.
    device.SetGraphicsMemorySize(-5);
    EXPECT_EQ(device.GraphicsMemorySize(), 0);
}

} // namespace
} // namespace engine
