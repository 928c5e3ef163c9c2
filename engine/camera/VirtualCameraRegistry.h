#pragma once

#include "engine/core/Runtime.h"

#include <cstdint>
#include <vector>

namespace engine {

class CameraBrain;
class VirtualCamera;

// The enabled virtual cameras and brains. Once a frame, after the late-update hooks, it moves
// every virtual camera to its targets and then lets every brain show its choice.
class VirtualCameraRegistry final : public RuntimeService {
public:
    VirtualCameraRegistry();

    static VirtualCameraRegistry& Get() { return Runtime::Get().Service<VirtualCameraRegistry>(); }
    static VirtualCameraRegistry* Find() { return Runtime::Get().FindService<VirtualCameraRegistry>(); }

    void AddCamera(VirtualCamera& camera);
    void RemoveCamera(const VirtualCamera& camera);
    void AddBrain(CameraBrain& brain);
    void RemoveBrain(const CameraBrain& brain);
    const std::vector<VirtualCamera*>& Cameras() const { return _cameras; }

    // A rising count that orders enables and priority changes, so that among cameras of equal
    // priority the one touched last wins.
    uint64_t NextActivation() { return ++_activations; }
    // The camera to show: the highest priority among the enabled ones, the latest among equals.
    VirtualCamera* Best() const;

private:
    void RunFrame();

    std::vector<VirtualCamera*> _cameras;
    std::vector<CameraBrain*> _brains;
    uint64_t _activations = 0;
};

} // namespace engine
