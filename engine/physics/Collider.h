#pragma once

#include "engine/core/Component.h"
#include "engine/core/Vector3.h"
#include "engine/physics/ColliderShape.h"

namespace engine {

class Rigidbody;
template <typename T>
class TypeBuilder;

// A physics shape on a scene object, on that object's layer. It follows its transform every
// physics step. A trigger reports overlaps (OnTriggerEnter/OnTriggerExit) and pushes nothing;
// a solid collider blocks simulated bodies. A collider belongs to the nearest enabled Rigidbody
// on its object or above it; without one it is moved only by its transform.
//
// A pair's trigger-exit comes when the two stop overlapping, when the layer matrix stops
// allowing them, or when one stops being a trigger while both stay enabled. Disabling a collider
// (or its component), deactivating or destroying its object ends its pairs without any exit
// call, on either side; enabled again while still overlapping, it gets a fresh enter.
class Collider : public Component {
public:
    ~Collider() override;

    bool IsTrigger() const { return _isTrigger; }
    void SetIsTrigger(bool isTrigger);
    // Centre of the shape in the object's local space.
    const Vector3& Center() const { return _center; }
    void SetCenter(const Vector3& center);

    Rigidbody* AttachedRigidbody() const;
    virtual ColliderShape Shape() const = 0;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // The physics world's slot for this collider, kept while it is disabled; -1 before it was
    // first enabled and once it is destroyed.
    int PhysicsHandle() const { return _handle; }

protected:
    // Subclasses call this after a change of size.
    void ShapeChanged();
    // The authored fields every collider has, for the subclasses' declarations.
    template <typename Self>
    static void DeclareColliderFields(TypeBuilder<Self>& type);

private:
    friend class PhysicsWorld;

    void Unregister();

    Vector3 _center;
    bool _isTrigger = false;
    int _handle = -1;
};

} // namespace engine
