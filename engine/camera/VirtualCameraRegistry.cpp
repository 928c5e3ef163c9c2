/*
 * Holds plain pointers to cameras and brains and hooks one system into the frame, just after the
 * late-update phase begins its follow-up systems. That system works in two passes: first each
 * camera works out its state, then a single winner is chosen and handed to the brains, so they all
 * show the same camera in the state of this frame.
 */
#include "engine/camera/VirtualCameraRegistry.h"

#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Time.h"

#include <algorithm>

namespace engine {

namespace {
template <typename T>
void EraseValue(std::vector<T*>& items, const T* value) {
    // Closes the gap and keeps the order of the rest; a pointer that is not listed leaves the list
    // unchanged.
    items.erase(std::remove(items.begin(), items.end(), value), items.end());
}
} // namespace

VirtualCameraRegistry::VirtualCameraRegistry() {
    _cameras.reserve(16);
    _brains.reserve(2);
    // The system goes with the runtime, which also owns this service.
    Runtime::Get().AddSystem(FramePhase::AfterLateUpdate, 0, [this] { RunFrame(); });
}

void VirtualCameraRegistry::AddCamera(VirtualCamera& camera) {
    if (std::find(_cameras.begin(), _cameras.end(), &camera) == _cameras.end()) {
        _cameras.push_back(&camera);
    }
}

void VirtualCameraRegistry::RemoveCamera(const VirtualCamera& camera) {
    EraseValue(_cameras, &camera);
}

void VirtualCameraRegistry::AddBrain(CameraBrain& brain) {
    if (std::find(_brains.begin(), _brains.end(), &brain) == _brains.end()) {
        _brains.push_back(&brain);
    }
}

void VirtualCameraRegistry::RemoveBrain(const CameraBrain& brain) {
    EraseValue(_brains, &brain);
}

VirtualCamera* VirtualCameraRegistry::Best() const {
    VirtualCamera* best = nullptr;
    for (VirtualCamera* camera : _cameras) {
        // With priorities 10 and 10 and activations 3 and 5, the second camera wins.
        if (best == nullptr || camera->Priority() > best->Priority() ||
            (camera->Priority() == best->Priority() && camera->Activation() > best->Activation())) {
            best = camera;
        }
    }
    return best;
}

void VirtualCameraRegistry::RunFrame() {
    const float deltaTime = Time::DeltaTime();
    // This loop holds iterators into the list, so UpdateState must not add or remove cameras.
    for (VirtualCamera* camera : _cameras) {
        camera->UpdateState(deltaTime);
    }
    // Null when no camera is listed; the brains are still called with it.
    VirtualCamera* const best = Best();
    for (CameraBrain* brain : _brains) {
        brain->ShowFrame(best, deltaTime);
    }
}

} // namespace engine
