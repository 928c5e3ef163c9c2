/*
 * Static helpers for aiming a transform and for finding descendants by name. Each aiming family
 * accepts a target as a game object, and all but LookAt also as a position or a transform, with
 * the same result for the same position. The Get functions only compute a rotation, while LookAt
 * and LookAwayFrom change the transform passed in.
 */
#pragma once

#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"

#include <string_view>
#include <vector>

namespace engine {
// Declared only, because the signatures use these types by reference or pointer; a source file
// that calls their members includes the full headers.
class GameObject;
class Transform;
} // namespace engine

namespace PlimsettGame::Utilities::Extensions {

class TransformExtensions {
public:
    static void LookAt(engine::Transform& transform, const engine::GameObject& target);

    static engine::Quaternion GetLookAtRotation(const engine::Transform& transform,
                                                const engine::Vector3& target);
    static engine::Quaternion GetLookAtRotation(const engine::Transform& transform,
                                                const engine::Transform& target);
    static engine::Quaternion GetLookAtRotation(const engine::Transform& transform,
                                                const engine::GameObject& target);
    // Points the forward direction along the line from the target through the transform, so the
    // target ends up directly behind.
    static engine::Quaternion GetLookAwayFromRotation(const engine::Transform& transform,
                                                      const engine::Vector3& target);
    static engine::Quaternion GetLookAwayFromRotation(const engine::Transform& transform,
                                                      const engine::Transform& target);
    static engine::Quaternion GetLookAwayFromRotation(const engine::Transform& transform,
                                                      const engine::GameObject& target);
    static void LookAwayFrom(engine::Transform& transform, const engine::Vector3& target);
    static void LookAwayFrom(engine::Transform& transform, const engine::Transform& target);
    static void LookAwayFrom(engine::Transform& transform, const engine::GameObject& target);

    // Breadth first, starting with aParent itself; nullptr when nothing matches.
    static engine::Transform* FindDeepComponentInChildren(engine::Transform& aParent, std::string_view aName);
    // At most one match per direct child, in child order; parent itself is never tested.
    static std::vector<engine::Transform*> FindDeepComponentsInChildren(engine::Transform& parent,
                                                                        std::string_view childName);
    // Direct children only, in child order; empty when there are none.
    static std::vector<engine::Transform*> GetChildren(const engine::Transform& parent);
};

} // namespace PlimsettGame::Utilities::Extensions
