/*
 * Keeps each object's local position, rotation and scale, and derives the world values from them
 * on demand. Setters store local values and call MarkDirty, which spreads down the tree; a world
 * getter calls UpdateWorld, which works up to the nearest clean ancestor and caches the result.
 * SetParent and SetSiblingIndex change the tree itself and stamp the ancestors through
 * MarkHierarchyChanged, so a reader can tell from one number whether anything below has changed.
 */
#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

#include <algorithm>

namespace engine {

namespace {
// One counter serves all transforms, so a later change has a larger stamp wherever it happens.
uint64_t NextChangeStamp() {
    static uint64_t stamp = 0;
    return ++stamp;
}

// The hierarchy stamp handed out last, and whether any has been read since. Until one is, every
// change may take the same stamp: what a reader saw is older either way. A transform that has it
// already has it on all its ancestors too (each change stamps its way up from where it happened),
// so a walk up stops there, and building a tree stamps each node about once instead of walking to
// the root for every object, component and activation.
uint64_t hierarchyStamp = 0;
// Starts true so that the first change takes stamp 1, not 0.
bool hierarchyStampRead = true;
} // namespace

// Reading ends the sharing of a stamp: after a reader sees 5, the next change takes 6, and further
// changes keep 6 until someone reads again.
uint64_t Transform::HierarchyStamp() const {
    hierarchyStampRead = true;
    return _hierarchyStamp;
}

void Transform::MarkHierarchyChanged() {
    if (hierarchyStampRead) {
        ++hierarchyStamp;
        hierarchyStampRead = false;
    }
    const uint64_t stamp = hierarchyStamp;
    _hierarchyStamp = stamp;
    for (Transform* at = _parent; at != nullptr && at->_hierarchyStamp != stamp; at = at->_parent) {
        at->_hierarchyStamp = stamp;
    }
}

void Transform::MarkDirty() {
    // Taken before the early return, so a second change shows in the stamp even if no world value
    // was read in between.
    _changeStamp = NextChangeStamp();
    // A dirty transform already has dirty descendants (reading a child's world cleans its parents).
    if (_dirty) {
        return;
    }
    _dirty = true;
    for (Transform* child : _children) {
        child->MarkDirty();
    }
}

void Transform::UpdateWorld() const {
    if (!_dirty) {
        return;
    }
    const Matrix4x4 local = Matrix4x4::TRS(_localPosition, _localRotation, _localScale);
    if (_parent != nullptr) {
        // This call brings the parent up to date first; the rotation and scale reads after it find
        // the cached values.
        _localToWorld = _parent->LocalToWorldMatrix() * local;
        _worldRotation = (_parent->Rotation() * _localRotation).Normalized();
        // A product per axis: 2 on the parent and 3 here give 6. Shear from a rotated, unevenly
        // scaled parent appears in the matrix but not here.
        _lossyScale = Vector3::Scale(_parent->LossyScale(), _localScale);
    } else {
        _localToWorld = local;
        _worldRotation = _localRotation;
        _lossyScale = _localScale;
    }
    _dirty = false;
}

const Matrix4x4& Transform::LocalToWorldMatrix() const {
    UpdateWorld();
    return _localToWorld;
}

Vector3 Transform::Position() const {
    const Matrix4x4& m = LocalToWorldMatrix();
    // The fourth column of the matrix holds the translation.
    return {m(0, 3), m(1, 3), m(2, 3)};
}

Quaternion Transform::Rotation() const {
    UpdateWorld();
    return _worldRotation;
}

Vector3 Transform::LossyScale() const {
    UpdateWorld();
    return _lossyScale;
}

void Transform::SetLocalPosition(const Vector3& position) {
    _localPosition = position;
    MarkDirty();
}

void Transform::SetLocalRotation(const Quaternion& rotation) {
    _localRotation = rotation.Normalized();
    MarkDirty();
}

void Transform::SetLocalScale(const Vector3& scale) {
    _localScale = scale;
    MarkDirty();
}

void Transform::SetLocalPositionAndRotation(const Vector3& position, const Quaternion& rotation) {
    _localPosition = position;
    _localRotation = rotation.Normalized();
    MarkDirty();
}

void Transform::SetPosition(const Vector3& position) {
    _localPosition = _parent != nullptr ? _parent->InverseTransformPoint(position) : position;
    MarkDirty();
}

void Transform::SetRotation(const Quaternion& rotation) {
    // World rotation is the parent's times the local one, so the parent's inverse goes on the
    // left.
    _localRotation =
        (_parent != nullptr ? Quaternion::Inverse(_parent->Rotation()) * rotation : rotation).Normalized();
    MarkDirty();
}

void Transform::SetPositionAndRotation(const Vector3& position, const Quaternion& rotation) {
    // Each call solves against the parent alone, so neither depends on the other's result.
    SetPosition(position);
    SetRotation(rotation);
}

Vector3 Transform::InverseTransformPoint(const Vector3& point) const {
    // Undo translation, rotation, then scale, so a zero scale axis does not poison the others.
    const Vector3 scale = LossyScale();
    // With the origin at x = 10, a scale of 2 and no rotation, the point x = 14 gives 4 here and 2
    // after the division.
    const Vector3 local = Quaternion::Inverse(Rotation()) * (point - Position());
    return {scale.x != 0.0f ? local.x / scale.x : 0.0f, scale.y != 0.0f ? local.y / scale.y : 0.0f,
            scale.z != 0.0f ? local.z / scale.z : 0.0f};
}

// Leaves out the translation, since a vector has no place, but still undoes rotation and scale.
Vector3 Transform::InverseTransformVector(const Vector3& vector) const {
    const Vector3 scale = LossyScale();
    const Vector3 local = Quaternion::Inverse(Rotation()) * vector;
    return {scale.x != 0.0f ? local.x / scale.x : 0.0f, scale.y != 0.0f ? local.y / scale.y : 0.0f,
            scale.z != 0.0f ? local.z / scale.z : 0.0f};
}

void Transform::Translate(const Vector3& translation, Space relativeTo) {
    SetPosition(Position() + (relativeTo == Space::Self ? TransformDirection(translation) : translation));
}

void Transform::Rotate(const Vector3& eulerDegrees, Space relativeTo) {
    const Quaternion delta = Quaternion::Euler(eulerDegrees);
    if (relativeTo == Space::Self) {
        // Multiplying on the right turns about the transform's own axes; on the left, as below,
        // about the world's.
        SetLocalRotation(_localRotation * delta);
    } else {
        SetRotation(delta * Rotation());
    }
}

void Transform::LookAt(const Vector3& worldPosition, const Vector3& worldUp) {
    const Vector3 direction = worldPosition - Position();
    // The limit is on the squared length, so a target within about 1e-6 units gives no usable
    // direction and the rotation stays.
    if (direction.SqrMagnitude() > 1e-12f) {
        SetRotation(Quaternion::LookRotation(direction, worldUp));
    }
}

Transform& Transform::Root() {
    Transform* at = this;
    while (at->_parent != nullptr) {
        at = at->_parent;
    }
    return *at;
}

// A transform counts as a child of itself, which SetParent relies on to refuse parenting it to
// itself.
bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* at = this; at != nullptr; at = at->_parent) {
        if (at == &ancestor) {
            return true;
        }
    }
    return false;
}

int Transform::GetSiblingIndex() const {
    if (_parent != nullptr) {
        const auto& siblings = _parent->_children;
        return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
    }
    if (const Scene* scene = GetGameObject().GetScene()) {
        const auto& roots = scene->RootGameObjects();
        return static_cast<int>(std::find(roots.begin(), roots.end(), &GetGameObject()) - roots.begin());
    }
    return 0;
}

void Transform::SetSiblingIndex(int index) {
    if (_parent == nullptr) {
        return;
    }
    auto& siblings = _parent->_children;
    const auto from = std::find(siblings.begin(), siblings.end(), this);
    // This is the last valid index, not the number of siblings: with four siblings it is 3, and an
    // index of -1 or 9 ends up there.
    const int count = static_cast<int>(siblings.size()) - 1;
    const int at = index < 0 || index > count ? count : index;
    if (from - siblings.begin() == at) {
        return;
    }
    siblings.erase(from);
    // The index applies to the list without this transform: moving A to 2 in A B C D leaves B C D,
    // then gives B C A D.
    siblings.insert(siblings.begin() + at, this);
    MarkHierarchyChanged();
}

// Matches one path part per level among direct children only. When several siblings share a name,
// each is tried in turn until the rest of the path is found below one.
Transform* Transform::Find(std::string_view path) const {
    const size_t slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (Transform* child : _children) {
        if (child->GetGameObject().Name() == head) {
            if (slash == std::string_view::npos) {
                return child;
            }
            if (Transform* found = child->Find(path.substr(slash + 1))) {
                return found;
            }
        }
    }
    return nullptr;
}

void Transform::DetachFromParent() {
    if (_parent != nullptr) {
        // The old ancestors are stamped while the link still exists; the mark at the end of
        // SetParent climbs only the new ones.
        _parent->MarkHierarchyChanged();
        auto& siblings = _parent->_children;
        siblings.erase(std::find(siblings.begin(), siblings.end(), this));
        _parent = nullptr;
    } else {
        Runtime::Get().OnRootRemoved(GetGameObject());
    }
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == _parent || IsBeingDestroyed()) {
        return;
    }
    if (parent != nullptr && (parent->IsChildOf(*this) || parent->IsBeingDestroyed())) {
        Log::Error("engine.Transform",
                   "Cannot parent a transform under itself, a child of its own or a destroyed one.");
        return;
    }
    // World values and the scene must be read before detaching, as both come from the old place in
    // the tree.
    const Vector3 worldPosition = Position();
    const Quaternion worldRotation = Rotation();
    const Vector3 worldScale = LossyScale();
    const Scene* oldScene = GetGameObject().GetScene();
    const int oldSceneHandle = oldScene != nullptr ? oldScene->Handle() : 0;

    DetachFromParent();
    if (parent != nullptr) {
        _parent = parent;
        parent->_children.push_back(this);
    } else {
        // A new root stays in the scene it was in. Handle 0 matches no scene, since handles start
        // at 1, so the object then joins the active one.
        Runtime::Get().OnRootAdded(GetGameObject(), oldSceneHandle);
    }
    if (worldPositionStays) {
        const Vector3 parentScale = parent != nullptr ? parent->LossyScale() : Vector3::One();
        // A world scale of 6 under a parent scale of 2 becomes 3. Where the parent's scale is 0 no
        // local value can restore it, so the world value is kept.
        _localScale = {parentScale.x != 0.0f ? worldScale.x / parentScale.x : worldScale.x,
                       parentScale.y != 0.0f ? worldScale.y / parentScale.y : worldScale.y,
                       parentScale.z != 0.0f ? worldScale.z / parentScale.z : worldScale.z};
        _localRotation =
            (parent != nullptr ? Quaternion::Inverse(parent->Rotation()) * worldRotation : worldRotation)
                .Normalized();
        _localPosition = parent != nullptr ? parent->InverseTransformPoint(worldPosition) : worldPosition;
    }
    // Needed even when the local values stay as they were, because the reads above cached world
    // values under the old parent.
    MarkDirty();
    MarkHierarchyChanged();
    // Comes after the new link is in place, because the object now answers to other ancestors.
    GetGameObject().RefreshActiveInHierarchy();
}

} // namespace engine
