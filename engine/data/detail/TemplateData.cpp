/*
 * Makes live objects out of pre-resolved template data and holds the helpers for it: boxes that
 * own one typed value, lookups over a flat node table, and a walk from a field down to one
 * reference inside it. InstantiateData works in passes, objects first, then components with their
 * values, then references between them, then activation, and a pass relies on the tables filled by
 * those before it. Nodes must stand in the table after their parents, since both the creation pass
 * and the path lookup count on that order.
 */
#include "engine/data/detail/TemplateData.h"

#include "engine/core/GameObject.h"
#include "engine/core/ObjectRegistry.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/data/ResponseList.h"

namespace engine::detail {

// The type first creates a value and then copies into it, so two boxes never share storage and
// each can destroy its own. Copying an empty box gives an empty box.
BoxedValue::BoxedValue(const BoxedValue& other) : _type(other._type) {
    if (_type != nullptr) {
        _data = _type->create();
        _type->copy(_data, other._data);
    }
}

// The copy is made before anything here changes, so if making it throws, this box still holds its
// old value.
BoxedValue& BoxedValue::operator=(const BoxedValue& other) {
    if (this != &other) {
        BoxedValue copy(other);
        *this = std::move(copy);
    }
    return *this;
}

// The source is left without type or data, so its destructor does nothing and the storage keeps a
// single owner.
BoxedValue::BoxedValue(BoxedValue&& other) noexcept : _type(other._type), _data(other._data) {
    other._type = nullptr;
    other._data = nullptr;
}

BoxedValue& BoxedValue::operator=(BoxedValue&& other) noexcept {
    if (this != &other) {
        // The old value must go before its pointer is overwritten. The self-check above matters
        // here, because otherwise the box would destroy the very value it is about to take.
        Release();
        _type = other._type;
        _data = other._data;
        other._type = nullptr;
        other._data = nullptr;
    }
    return *this;
}

BoxedValue::~BoxedValue() {
    Release();
}

// Clears the data but leaves the type, which is enough for both callers: move assignment
// overwrites the type straight away and the destructor ends the box.
void BoxedValue::Release() {
    if (_type != nullptr && _data != nullptr) {
        _type->destroy(_data);
    }
    _data = nullptr;
}

// Takes one name per turn and descends to the first match in table order, so among siblings of the
// same name the earliest wins. "A/B" from -1 finds the root A, then the node B whose parent is A.
int TemplateData::FindNode(int from, std::string_view path) const {
    // The dot counts only as the whole path; in "./A" it is looked up as a name. With `from` at -1
    // this returns -1, the same result as not found.
    if (path == ".") {
        return from;
    }
    if (path.empty()) {
        return -1;
    }
    int at = from;
    size_t start = 0;
    // The bound includes the size so that a trailing slash still yields a last, empty name: for
    // "A/" the second turn starts at 2 and looks for a child with an empty name.
    while (start <= path.size()) {
        const size_t slash = path.find('/', start);
        const std::string_view name =
            path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        int next = -1;
        if (at < 0) {
            for (const uint32_t root : roots) {
                if (nodes[root].name == name) {
                    next = static_cast<int>(root);
                    break;
                }
            }
        } else {
            // Children come after their parent in the table, so the search can skip everything up
            // to and including it.
            for (size_t i = static_cast<size_t>(at) + 1; i < nodes.size(); ++i) {
                if (nodes[i].parent == at && nodes[i].name == name) {
                    next = static_cast<int>(i);
                    break;
                }
            }
        }
        if (next < 0) {
            return -1;
        }
        at = next;
        if (slash == std::string_view::npos) {
            break;
        }
        start = slash + 1;
    }
    return at;
}

// Climbs to the root and puts each name in front: "C", then "B/C", then "A/B/C". A negative node
// gives an empty path.
std::string TemplateData::PathOf(int node) const {
    std::string path;
    for (int at = node; at >= 0; at = nodes[static_cast<size_t>(at)].parent) {
        path = path.empty() ? nodes[static_cast<size_t>(at)].name
                            : nodes[static_cast<size_t>(at)].name + "/" + path;
    }
    return path;
}

// A node counts as inside itself. A negative ancestor matches nothing, because the climb ends
// before the index turns negative.
bool TemplateData::IsInside(int node, int ancestor) const {
    for (int at = node; at >= 0; at = nodes[static_cast<size_t>(at)].parent) {
        if (at == ancestor) {
            return true;
        }
    }
    return false;
}

// The counts are cleared first, so a second call recounts instead of adding to the old numbers.
void TemplateData::CountChildren() {
    for (TemplateNode& node : nodes) {
        node.childCount = 0;
    }
    for (const TemplateNode& node : nodes) {
        if (node.parent >= 0) {
            ++nodes[static_cast<size_t>(node.parent)].childCount;
        }
    }
}

// With steps {4, 2, 1} and `first` at 1, the caller has already applied field 4; the walk takes
// element 2 of that list and then field 1 of the record there. A record step must be a valid field
// index of that record.
ReferenceSlot FollowSteps(void* value, const ValueType& type, const std::vector<uint32_t>& steps,
                          size_t first) {
    void* address = value;
    const ValueType* at = &type;
    for (size_t i = first; i < steps.size(); ++i) {
        switch (at->kind) {
        case ValueKind::List:
        case ValueKind::Array:
            // An index past the end gives an empty slot, which AssignReference turns down.
            if (steps[i] >= at->count(address)) {
                return {};
            }
            address = at->at(address, steps[i]);
            at = at->element;
            break;
        case ValueKind::Record: {
            const FieldInfo& field = at->record->Fields()[steps[i]];
            address = field.Address(address);
            at = field.type;
            break;
        }
        case ValueKind::Responses: {
            // A response list ends the walk, as its references are Ref<Object> members of the
            // entry and are returned through their own pointer. After the entry index, 1 picks the
            // object argument and anything else, or no further step, the target.
            ResponseListBase& list = *at->responses(address);
            if (steps[i] >= list.Count()) {
                return {};
            }
            ResponseEntry& entry = list.EntryAt(steps[i]);
            const bool argument = i + 1 < steps.size() && steps[i + 1] == 1;
            return {nullptr, nullptr, argument ? &entry.objectValue : &entry.target};
        }
        default:
            return {};
        }
    }
    // Without steps left, the value reached is itself the reference; a plain reference field gets
    // here without entering the loop.
    return {address, at, nullptr};
}

// An entry's reference accepts whatever object it is given, so that branch reports success without
// a type check. Field references leave the check to their type's setReference.
bool AssignReference(const ReferenceSlot& slot, Object* object) {
    if (slot.entryReference != nullptr) {
        *slot.entryReference = Ref<Object>(object);
        return true;
    }
    if (slot.address == nullptr || slot.type == nullptr || slot.type->setReference == nullptr) {
        return false;
    }
    return slot.type->setReference(slot.address, object);
}

GameObject* InstantiateData(const TemplateData& data, Transform* parent, std::vector<GameObject*>* roots,
                            const Placement* placement) {
    // Creation hooks run only at the end, once this call is done with the table, but a hook may
    // instantiate the same data again.
    std::vector<Object*> own;
    const bool shared = !data.scratchInUse;
    std::vector<Object*>& made = shared ? data.scratch : own;
    // One table serves both kinds, nodes first: with 3 nodes and 2 components, component 1 sits in
    // slot 4.
    made.assign(data.nodes.size() + data.components.size(), nullptr);
    if (shared) {
        // While this is set, a nested call for the same data leaves the table alone; refilling it
        // could invalidate the raw pointers taken below.
        data.scratchInUse = true;
    }
    ObjectRegistry::ReserveObjects(data.nodes.size());
    Object** const objects = made.data();
    Object** const components = made.data() + data.nodes.size();

    for (size_t i = 0; i < data.nodes.size(); ++i) {
        const TemplateNode& node = data.nodes[i];
        const bool root = node.parent < 0;
        // The parent's slot is already filled because parents precede children. A root goes under
        // the caller's parent, which may be null.
        Transform* under = root ? parent : &static_cast<GameObject*>(objects[node.parent])->GetTransform();
        // Roots start inactive so that no creation hook runs before every value is in place.
        GameObject* object = GameObject::Create(node.name, under, root ? false : node.active);
        objects[i] = object;
        if (node.childCount > 1) {
            object->GetTransform().ReserveChildren(node.childCount);
        }
        if (!node.tag.empty()) {
            object->SetTag(node.tag);
        }
        if (node.layer >= 0) {
            object->SetLayer(node.layer);
        }
        Transform& transform = object->GetTransform();
        // Identity placement is skipped to save a call, which relies on a new transform starting
        // out that way.
        if (!(node.position == Vector3::Zero()) || !(node.rotation.x == 0.0f && node.rotation.y == 0.0f &&
                                                     node.rotation.z == 0.0f && node.rotation.w == 1.0f)) {
            transform.SetLocalPositionAndRotation(node.position, node.rotation);
        }
        if (!(node.scale == Vector3::One())) {
            transform.SetLocalScale(node.scale);
        }
    }

    for (size_t i = 0; i < data.components.size(); ++i) {
        const TemplateComponent& spec = data.components[i];
        auto* owner = static_cast<GameObject*>(objects[spec.node]);
        Component* component = owner->AddComponent(spec.type->CreateComponent(), spec.type->Hooks());
        // Done while the root is still inactive, so activation finds the component already
        // disabled.
        if (!spec.enabled) {
            component->SetEnabled(false);
        }
        components[i] = component;
        void* instance = spec.type->InstanceAddress(*component);
        const std::vector<FieldInfo>& fields = spec.type->Fields();
        for (const FieldAssignment& assignment : spec.fields) {
            const FieldInfo& field = fields[assignment.field];
            // Copying leaves the boxed value in the template for the next instance.
            field.type->copy(field.Address(instance), assignment.value.Data());
        }
    }

    // References need their own pass: component 0 may point at component 3, whose slot is null
    // until the loop above ends, and lists must have their authored length before a step can reach
    // into them.
    for (size_t i = 0; i < data.components.size(); ++i) {
        const TemplateComponent& spec = data.components[i];
        if (spec.patches.empty()) {
            continue;
        }
        void* instance = spec.type->InstanceAddress(*components[i]);
        const std::vector<FieldInfo>& fields = spec.type->Fields();
        for (const ReferencePatch& patch : spec.patches) {
            const FieldInfo& field = fields[patch.steps[0]];
            const ReferenceSlot slot = FollowSteps(field.Address(instance), *field.type, patch.steps, 1);
            Object* target = nullptr;
            if (patch.target.component >= 0) {
                target = components[patch.target.component];
            } else if (patch.target.component == LocalTarget::TransformTarget) {
                target = &static_cast<GameObject*>(objects[patch.target.node])->GetTransform();
            } else {
                target = objects[patch.target.node];
            }
            AssignReference(slot, target);
        }
    }

    // The roots are taken out and the table released before the first hook runs.
    std::vector<GameObject*> several;
    std::vector<GameObject*>& placed = roots != nullptr ? *roots : several;
    // The caller's list may already hold objects. With 2 in it and 3 new roots, this call's roots
    // are at 2 to 4.
    const size_t firstPlaced = placed.size();
    GameObject* const first = data.roots.empty() ? nullptr : static_cast<GameObject*>(objects[data.roots[0]]);
    // A lone root without a caller's list is not pushed, so the common case needs no vector
    // storage; `first` carries it instead.
    if (roots != nullptr || data.roots.size() > 1) {
        for (const uint32_t root : data.roots) {
            placed.push_back(static_cast<GameObject*>(objects[root]));
        }
    }
    // From here on `objects` and `components` must not be used, since a hook that instantiates
    // this data may refill the table.
    if (shared) {
        data.scratchInUse = false;
    }
    // Placement comes before activation so that hooks see the final position. With several roots,
    // all get the same placement.
    const auto activate = [&data, placement](GameObject& object, uint32_t root) {
        if (placement != nullptr) {
            object.GetTransform().SetPositionAndRotation(placement->position, placement->rotation);
        }
        object.SetActive(data.nodes[root].active);
    };
    // The whole instance is active before any of it wakes, so a creation hook finds the objects made
    // after its own (a manager further down the template) as it would in a loaded scene.
    LifeCycle& lifeCycle = Runtime::Get().GetLifeCycle();
    lifeCycle.HoldActivation();
    // Nothing was pushed, so there is either one root, held in `first`, or none at all.
    if (placed.size() == firstPlaced) {
        if (first != nullptr) {
            activate(*first, data.roots[0]);
        }
    } else {
        for (size_t i = 0; i < data.roots.size(); ++i) {
            activate(*placed[firstPlaced + i], data.roots[i]);
        }
    }
    lifeCycle.ReleaseActivation();
    return first;
}

} // namespace engine::detail
