#pragma once

#include "engine/core/Component.h"
#include "engine/core/Matrix4x4.h"
#include "engine/core/Quaternion.h"
#include "engine/core/SlabAllocator.h"
#include "engine/core/Vector3.h"

#include <string_view>
#include <vector>

namespace engine {

enum class Space { World, Self };

// Position, rotation and scale of a scene object relative to its parent. World values are derived
// and cached; they are recomputed only after this transform or one of its parents changed.
class Transform final : public Component {
public:
    Transform* Parent() const { return _parent; }
    // Keeps the world placement by default; with worldPositionStays false the local values stay.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform& Root();
    bool IsChildOf(const Transform& ancestor) const;

    int ChildCount() const { return static_cast<int>(_children.size()); }
    Transform* GetChild(int index) const { return _children[static_cast<size_t>(index)]; }
    // Room for `count` children, so that building a tree of known shape grows the list once.
    void ReserveChildren(size_t count) { _children.reserve(count); }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(-1); }
    // A child by name, or a path of names separated by '/'.
    Transform* Find(std::string_view path) const;

    const Vector3& LocalPosition() const { return _localPosition; }
    void SetLocalPosition(const Vector3& position);
    const Quaternion& LocalRotation() const { return _localRotation; }
    void SetLocalRotation(const Quaternion& rotation);
    Vector3 LocalEulerAngles() const { return _localRotation.EulerAngles(); }
    void SetLocalEulerAngles(const Vector3& degrees) { SetLocalRotation(Quaternion::Euler(degrees)); }
    const Vector3& LocalScale() const { return _localScale; }
    void SetLocalScale(const Vector3& scale);
    void SetLocalPositionAndRotation(const Vector3& position, const Quaternion& rotation);

    Vector3 Position() const;
    void SetPosition(const Vector3& position);
    Quaternion Rotation() const;
    void SetRotation(const Quaternion& rotation);
    Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
    void SetEulerAngles(const Vector3& degrees) { SetRotation(Quaternion::Euler(degrees)); }
    void SetPositionAndRotation(const Vector3& position, const Quaternion& rotation);
    // World scale, exact without skew.
    Vector3 LossyScale() const;

    Vector3 Forward() const { return Rotation() * Vector3::Forward(); }
    Vector3 Up() const { return Rotation() * Vector3::Up(); }
    Vector3 Right() const { return Rotation() * Vector3::Right(); }
    void SetForward(const Vector3& forward) { SetRotation(Quaternion::LookRotation(forward)); }

    const Matrix4x4& LocalToWorldMatrix() const;
    Matrix4x4 WorldToLocalMatrix() const { return LocalToWorldMatrix().Inverse(); }

    Vector3 TransformPoint(const Vector3& point) const {
        return LocalToWorldMatrix().MultiplyPoint3x4(point);
    }
    Vector3 InverseTransformPoint(const Vector3& point) const;
    // Directions ignore scale; vectors include it.
    Vector3 TransformDirection(const Vector3& direction) const { return Rotation() * direction; }
    Vector3 InverseTransformDirection(const Vector3& direction) const {
        return Quaternion::Inverse(Rotation()) * direction;
    }
    Vector3 TransformVector(const Vector3& vector) const {
        return LocalToWorldMatrix().MultiplyVector(vector);
    }
    Vector3 InverseTransformVector(const Vector3& vector) const;

    void Translate(const Vector3& translation, Space relativeTo = Space::Self);
    void Rotate(const Vector3& eulerDegrees, Space relativeTo = Space::Self);
    void LookAt(const Vector3& worldPosition, const Vector3& worldUp = Vector3::Up());
    void LookAt(const Transform& target, const Vector3& worldUp = Vector3::Up()) {
        LookAt(target.Position(), worldUp);
    }

    // Rises whenever the world placement of this transform may have changed (own or a parent's
    // change). Physics compares it to skip objects that did not move.
    uint64_t ChangeStamp() const { return _changeStamp; }
    // Rises whenever the shape of this transform's branch may have changed: a child added,
    // removed or reordered, an object in it activated or deactivated, a component added or
    // removed. The UI keeps a canvas's element list until its branch's stamp moves.
    uint64_t HierarchyStamp() const;

private:
    friend class GameObject;
    friend class LifeCycle;

    void MarkDirty();
    // Raises the hierarchy stamp here and on every ancestor.
    void MarkHierarchyChanged();
    void UpdateWorld() const;
    void DetachFromParent();

    Transform* _parent = nullptr;
    std::vector<Transform*, SlabStorage<Transform*>> _children;
    Vector3 _localPosition;
    Quaternion _localRotation;
    Vector3 _localScale = Vector3::One();

    mutable bool _dirty = true;
    mutable Matrix4x4 _localToWorld;
    mutable Quaternion _worldRotation;
    mutable Vector3 _lossyScale = Vector3::One();
    uint64_t _changeStamp = 0;
    uint64_t _hierarchyStamp = 0;
};

} // namespace engine
