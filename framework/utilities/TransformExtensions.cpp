/*
 * Turns transforms towards or away from a target and searches transform hierarchies by game object
 * name. The rotation overloads that take a transform or a game object reduce it to its position
 * and end in the Vector3 overload, which does the subtraction; the LookAwayFrom methods write that
 * result back to the transform. No state is kept between calls, and the searches hand out pointers
 * to the transforms in the hierarchy itself.
 */
#include "framework/utilities/TransformExtensions.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

#include <deque>

namespace PlimsettGame::Utilities::Extensions {

using engine::GameObject;
using engine::Quaternion;
using engine::Transform;
using engine::Vector3;

void TransformExtensions::LookAt(Transform& transform, const GameObject& target) {
    transform.LookAt(target.GetTransform());
}

// The direction runs from the transform to the target. When both positions coincide it is the zero
// vector, and the result is whatever LookRotation gives for that.
Quaternion TransformExtensions::GetLookAtRotation(const Transform& transform, const Vector3& target) {
    return Quaternion::LookRotation(target - transform.Position());
}
Quaternion TransformExtensions::GetLookAtRotation(const Transform& transform, const Transform& target) {
    return GetLookAtRotation(transform, target.Position());
}
Quaternion TransformExtensions::GetLookAtRotation(const Transform& transform, const GameObject& target) {
    return GetLookAtRotation(transform, target.GetTransform().Position());
}

// Swapping the operands reverses the direction: for a transform at (0,0,0) and a target at (0,0,5)
// it is (0,0,-5).
Quaternion TransformExtensions::GetLookAwayFromRotation(const Transform& transform, const Vector3& target) {
    return Quaternion::LookRotation(transform.Position() - target);
}
Quaternion TransformExtensions::GetLookAwayFromRotation(const Transform& transform, const Transform& target) {
    return GetLookAwayFromRotation(transform, target.Position());
}
Quaternion TransformExtensions::GetLookAwayFromRotation(const Transform& transform,
                                                        const GameObject& target) {
    return GetLookAwayFromRotation(transform, target.GetTransform().Position());
}

void TransformExtensions::LookAwayFrom(Transform& transform, const Vector3& target) {
    transform.SetRotation(GetLookAwayFromRotation(transform, target));
}
void TransformExtensions::LookAwayFrom(Transform& transform, const Transform& target) {
    transform.SetRotation(GetLookAwayFromRotation(transform, target));
}
void TransformExtensions::LookAwayFrom(Transform& transform, const GameObject& target) {
    transform.SetRotation(GetLookAwayFromRotation(transform, target));
}

Transform* TransformExtensions::FindDeepComponentInChildren(Transform& aParent, std::string_view aName) {
    std::deque<Transform*> queue{&aParent};
    while (!queue.empty()) {
        Transform* current = queue.front();
        queue.pop_front();
        if (current->GetGameObject().Name() == aName) {
            return current;
        }
        // Children join the back of the queue, so a whole level is tested before the next one. A
        // direct child with the name therefore wins over a grandchild under an earlier sibling.
        for (int i = 0; i < current->ChildCount(); ++i) {
            queue.push_back(current->GetChild(i));
        }
    }
    return nullptr;
}

std::vector<Transform*> TransformExtensions::FindDeepComponentsInChildren(Transform& parent,
                                                                          std::string_view childName) {
    std::vector<Transform*> found;
    for (int i = 0; i < parent.ChildCount(); ++i) {
        Transform* child = parent.GetChild(i);
        if (child->GetGameObject().Name() == childName) {
            // A matching child ends the search of its own branch, so a second match below it is
            // not added.
            found.push_back(child);
        } else if (Transform* deep = FindDeepComponentInChildren(*child, childName)) {
            found.push_back(deep);
        }
    }
    return found;
}

std::vector<Transform*> TransformExtensions::GetChildren(const Transform& parent) {
    std::vector<Transform*> children;
    children.reserve(static_cast<size_t>(parent.ChildCount()));
    for (int i = 0; i < parent.ChildCount(); ++i) {
        children.push_back(parent.GetChild(i));
    }
    return children;
}

} // namespace PlimsettGame::Utilities::Extensions
