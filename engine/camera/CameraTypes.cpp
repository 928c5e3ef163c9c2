#include "engine/camera/CameraTypes.h"

#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/NoiseProfile.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/data/TypeBuilder.h"

namespace engine {

void RegisterCameraTypes(TypeRegistry& types) {
    // A nested record's own name ("Channel") says too little among every module's types.
    types.AddRecord<NoiseProfile::Channel>("NoiseChannel");
    types.AddComponent<Camera>();
    types.AddComponent<VirtualCamera>();
    types.AddComponent<CameraBrain>();
}

} // namespace engine
