#pragma once

#include "engine/core/Object.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"
#include "engine/data/TypeInfo.h"
#include "engine/data/ValueType.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class GameObject;
class Transform;
} // namespace engine

namespace engine::detail {

// An authored value held apart from any instance, in the type of the field it is for.
class BoxedValue {
public:
    BoxedValue() = default;
    explicit BoxedValue(const ValueType& type) : _type(&type), _data(type.create()) {}
    BoxedValue(const BoxedValue& other);
    BoxedValue& operator=(const BoxedValue& other);
    BoxedValue(BoxedValue&& other) noexcept;
    BoxedValue& operator=(BoxedValue&& other) noexcept;
    ~BoxedValue();

    void* Data() const { return _data; }
    const ValueType* Type() const { return _type; }

private:
    void Release();

    const ValueType* _type = nullptr;
    void* _data = nullptr;
};

// The object of an instance that a reference points at.
struct LocalTarget {
    static constexpr int32_t ObjectTarget = -1;
    static constexpr int32_t TransformTarget = -2;

    uint32_t node = 0;
    int32_t component = ObjectTarget; // index into TemplateData::components, or one of the above
};

// Sets one reference of a new instance to an object of the same instance. The steps lead from
// the component to the reference: the field index, then a list index or a record's field index
// per level, and for a response list the entry index followed by 0 (its target) or 1 (its
// object argument).
struct ReferencePatch {
    std::vector<uint32_t> steps;
    LocalTarget target;
};

struct FieldAssignment {
    uint32_t field = 0; // index into the type's fields
    BoxedValue value;
};

struct TemplateComponent {
    const TypeInfo* type = nullptr;
    uint32_t node = 0;
    bool enabled = true;
    std::vector<FieldAssignment> fields;
    std::vector<ReferencePatch> patches;
};

struct TemplateNode {
    std::string name;
    std::string tag; // empty: untagged
    int parent = -1;
    uint32_t childCount = 0; // set by CountChildren, so an instance's child lists grow once
    int layer = -1;          // -1: the parent's
    bool active = true;
    Vector3 position;
    Quaternion rotation;
    Vector3 scale = Vector3::One();
};

// The pre-resolved form of a template or scene: objects in creation order (parents first),
// components with their authored values, and the references to patch. Instantiating it looks
// nothing up by name.
struct TemplateData {
    std::vector<TemplateNode> nodes;
    std::vector<TemplateComponent> components;
    std::vector<uint32_t> roots;

    // A node by path from `from` (a node, or -1 for the roots): names joined by '/', "." for
    // `from` itself. -1 when there is none.
    int FindNode(int from, std::string_view path) const;
    std::string PathOf(int node) const;
    bool IsInside(int node, int ancestor) const;
    // Sets every node's childCount from the parents; loaders call it once the nodes are final.
    void CountChildren();

    // The new objects of the instance being made, kept between instantiations so that making one
    // allocates no table; a creation hook instantiating the same data again uses its own.
    mutable std::vector<Object*> scratch;
    mutable bool scratchInUse = false;
};

// A reference inside a value, found by following patch steps.
struct ReferenceSlot {
    void* address = nullptr;
    const ValueType* type = nullptr;       // the Ref's type, for field references
    Ref<Object>* entryReference = nullptr; // a response entry's target or object argument
};

// Follows steps[first...] from a value of `type` at `value`.
ReferenceSlot FollowSteps(void* value, const ValueType& type, const std::vector<uint32_t>& steps,
                          size_t first);
// Sets the reference; false when the object is not of the referenced type.
bool AssignReference(const ReferenceSlot& slot, Object* object);

// A world placement for the roots of a new instance.
struct Placement {
    Vector3 position;
    Quaternion rotation;
};

// Creates every root of `data` under `parent` (in the active scene when null), sets the
// authored values, points the references at the new objects, places the roots when asked, then
// activates them as authored, so that creation hooks see every value.
// Returns the first root (null without roots); `roots`, when given, receives all of them.
GameObject* InstantiateData(const TemplateData& data, Transform* parent, std::vector<GameObject*>* roots,
                            const Placement* placement = nullptr);

} // namespace engine::detail
