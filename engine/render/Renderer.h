#pragma once

#include "engine/core/Component.h"

#include <memory>

namespace engine {

class FrameBuilder;
class Material;

// Something the renderer draws while it is active and enabled. A renderer shares its material
// with others until GetMaterial is called: from then on it draws its own copy, so changing one
// renderer's colour leaves the others that shared the material alone.
class Renderer : public Component {
public:
    ~Renderer() override;

    const std::shared_ptr<Material>& SharedMaterial() const { return _material; }
    // Drops this renderer's own instance, if any, and shares `material` again.
    void SetSharedMaterial(std::shared_ptr<Material> material);
    // This renderer's own material instance, copied from the shared one on first use.
    Material& GetMaterial();
    bool HasMaterialInstance() const { return _ownsMaterial; }
    // What is drawn: the instance or the shared material, or a white lit one when there is none.
    const Material& DrawnMaterial() const;

    bool CastShadows() const { return _castShadows; }
    void SetCastShadows(bool cast) { _castShadows = cast; }
    bool ReceiveShadows() const { return _receiveShadows; }
    void SetReceiveShadows(bool receive) { _receiveShadows = receive; }

    // Adds this renderer's geometry to the frame being built.
    virtual void Collect(FrameBuilder& frame) const = 0;

    void OnEnable() final;
    void OnDisable() final;

private:
    friend class RenderRegistry;

    std::shared_ptr<Material> _material;
    bool _ownsMaterial = false;
    bool _castShadows = true;
    bool _receiveShadows = true;
    int _registrySlot = -1;
};

} // namespace engine
