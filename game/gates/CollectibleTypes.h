#pragma once

namespace engine {
class TypeRegistry;
}

namespace Game::Scripts::Gorvane::Collectibles {

// Collectibles, their layers and blocks, the block pools and the fill bar they fill.
void RegisterCollectibleTypes(engine::TypeRegistry& types);

} // namespace Game::Scripts::Gorvane::Collectibles
