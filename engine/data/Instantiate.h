#pragma once

#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"

namespace engine {

class GameObject;
class Template;
class Transform;

// Creates an instance of a template under `parent` (a root of the active scene when null). Every
// object's components get their authored values, references inside the template point at the
// new copies and references to assets stay. Creation and enable hooks run once everything is
// set, for the objects that are authored active. Returns the root, or null (with an error
// logged) for a template that is empty or destroyed.
GameObject* Instantiate(const Template& original, Transform* parent = nullptr);
// The same, with the root at a world position and rotation before any hook runs.
GameObject* Instantiate(const Template& original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr);

// Clones a scene object and everything below it: names, tags, layers, active flags, local
// placement and every declared field of every component. References to objects inside the
// cloned tree point at the copies; references to anything outside it are kept. Components of
// undeclared types are left out with an error logged.
GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr);
GameObject* Instantiate(const GameObject& original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr);

} // namespace engine
