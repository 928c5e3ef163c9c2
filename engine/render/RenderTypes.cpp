/*
 * Adds the render module's component types to the type registry. A new component that should be
 * available through the registry needs its own line here, along with its header.
 */
#include "engine/render/RenderTypes.h"

#include "engine/data/TypeBuilder.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/RenderEnvironment.h"
#include "engine/render/TextMesh.h"
#include "engine/render/Trail.h"

namespace engine {

void RegisterRenderTypes(TypeRegistry& types) {
    types.AddComponent<Light>();
    types.AddComponent<RenderEnvironment>();
    types.AddComponent<TextMesh>();
    types.AddComponent<ParticleBurst>();
    types.AddComponent<Trail>();
    types.AddComponent<BlobShadow>();
}

} // namespace engine
