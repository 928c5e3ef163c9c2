#pragma once

#include <string>

namespace engine {

class GameObject;
class Object;
class Scene;
struct ValueType;

// JSON text of declared fields, for state dumps and tools. References read as paths from the
// scene root ("Level/Track/Follower") or asset names; destroyed ones as null. `indent` below 0
// writes one line.

// { "type": "SoldierGate", "fields": { ... } } for a component or data asset of a registered
// type; { "type": "<C++ name>" } otherwise.
std::string DumpFields(const Object& object, int indent = -1);
// { "name", "active", "tag", "layer", "position", "rotation", "scale", "components", "children" }.
std::string DumpGameObject(const GameObject& object, int indent = -1);
// { "name": scene name, "objects": [ every root ] }.
std::string DumpScene(const Scene& scene, int indent = -1);
// One value of a declared type, as authored data would write it.
std::string DumpValue(const ValueType& type, const void* value);

} // namespace engine
