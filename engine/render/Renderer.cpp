#include "engine/render/Renderer.h"

#include "engine/core/Runtime.h"
#include "engine/render/Material.h"
#include "engine/render/RenderRegistry.h"

namespace engine {

namespace {
const Material& DefaultMaterial() {
    static const Material material(Color::White());
    return material;
}
} // namespace

// The runtime runs OnDisable before a renderer goes, so the registry never keeps a dead one; the
// destructor must not reach the runtime, which may itself be shutting down.
Renderer::~Renderer() = default;

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    _material = std::move(material);
    _ownsMaterial = false;
}

Material& Renderer::GetMaterial() {
    if (!_ownsMaterial) {
        _material = _material ? std::make_shared<Material>(*_material) : std::make_shared<Material>();
        if (_material->Name().find(" (Instance)") == std::string::npos) {
            _material->SetName(_material->Name() + " (Instance)");
        }
        _ownsMaterial = true;
    }
    return *_material;
}

const Material& Renderer::DrawnMaterial() const {
    return _material ? *_material : DefaultMaterial();
}

void Renderer::OnEnable() {
    Runtime::Get().Service<RenderRegistry>().Add(*this);
}

void Renderer::OnDisable() {
    if (RenderRegistry* registry = Runtime::Get().FindService<RenderRegistry>()) {
        registry->Remove(*this);
    }
}

} // namespace engine
