/*
 * Creates objects from a template or by cloning a live scene object. Templates go straight to the
 * shared template builder. A clone is made in two passes: the first creates every object and
 * component, copies the field values and notes which copy belongs to which source, and the second
 * points references at the copies. Only then is the root placed and activated, so hooks see
 * finished objects. The passes cannot be merged, because a field may refer to an object that comes
 * later in the tree.
 */
#include "engine/data/Instantiate.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/data/ResponseList.h"
#include "engine/data/Template.h"
#include "engine/data/TypeRegistry.h"
#include "engine/data/detail/TemplateData.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace engine {

namespace {

constexpr std::string_view Source = "engine.Instantiate";

struct Copy {
    ObjectId source;
    Object* copy;
};

// A strict order over both parts of the id, needed by the sort and by the binary search, which
// must agree on it.
bool IdLess(const ObjectId& a, const ObjectId& b) {
    return a.index != b.index ? a.index < b.index : a.generation < b.generation;
}

// Maps source ids to their copies. It is filled with Add, sorted once by Seal and searched after
// that; an Add after Seal would break the order the search relies on.
class CopyTable {
public:
    void Add(const Object& source, Object& copy) { _copies.push_back({source.Id(), &copy}); }
    void Seal() {
        std::sort(_copies.begin(), _copies.end(),
                  [](const Copy& a, const Copy& b) { return IdLess(a.source, b.source); });
    }
    // Null means the object was not cloned, which is how callers know to keep a reference to
    // something outside the tree.
    Object* Find(ObjectId id) const {
        const auto at =
            std::lower_bound(_copies.begin(), _copies.end(), id, [](const Copy& entry, const ObjectId& key) {
                return IdLess(entry.source, key);
            });
        return at != _copies.end() && at->source == id ? at->copy : nullptr;
    }

private:
    std::vector<Copy> _copies;
};

void RemapReference(Ref<Object>& reference, const CopyTable& table) {
    // An empty reference skips the lookup and stays empty.
    if (Object* copy = reference ? table.Find(reference.Id()) : nullptr) {
        reference = Ref<Object>(copy);
    }
}

// Points every reference inside a value at the copy of its target, where the target was cloned.
void Remap(void* value, const ValueType& type, const CopyTable& table) {
    switch (type.kind) {
    case ValueKind::ObjectRef:
    case ValueKind::TransformRef:
    case ValueKind::ComponentRef:
        // Null references stay null. The other two cases share this code because objects,
        // transforms and components are all recorded in the table under their own ids.
        if (const Object* target = type.getReference(value)) {
            if (Object* copy = table.Find(target->Id())) {
                type.setReference(value, copy);
            }
        }
        break;
    case ValueKind::List:
    case ValueKind::Array:
        // Lists of plain values are skipped whole instead of being visited element by element.
        if (type.element->holdsReferences) {
            const size_t count = type.count(value);
            for (size_t i = 0; i < count; ++i) {
                Remap(type.at(value, i), *type.element, table);
            }
        }
        break;
    case ValueKind::Record:
        // Records can nest, so each field goes through the same function until a reference kind is
        // reached.
        for (const FieldInfo& field : type.record->Fields()) {
            if (field.type->holdsReferences) {
                Remap(field.Address(value), *field.type, table);
            }
        }
        break;
    case ValueKind::Responses: {
        // Each entry holds two references, the target it calls and an object value, and both may
        // point into the cloned tree. They are edited in place.
        ResponseListBase& list = *type.responses(value);
        for (size_t i = 0; i < list.Count(); ++i) {
            RemapReference(list.EntryAt(i).target, table);
            RemapReference(list.EntryAt(i).objectValue, table);
        }
        break;
    }
    default:
        break;
    }
}

struct Cloned {
    Component* component;
    const TypeInfo* type;
};

// One object of the source tree, with its parent given as an index into the same list; -1 marks
// the root.
struct SourceNode {
    const GameObject* object;
    int parent;
};

// The whole source tree first: the copy may be placed inside it and must not be cloned again.
void CollectTree(const GameObject& object, int parent, std::vector<SourceNode>& out) {
    // Parents are listed before their children. A root with children A and C, where A has a child
    // B, gives root, A, B, C with the parents -1, 0, 1, 0.
    const int index = static_cast<int>(out.size());
    out.push_back({&object, parent});
    const Transform& transform = object.GetTransform();
    for (int i = 0; i < transform.ChildCount(); ++i) {
        CollectTree(transform.GetChild(i)->GetGameObject(), index, out);
    }
}

void CloneComponents(const GameObject& source, GameObject& copy, CopyTable& table,
                     std::vector<Cloned>& components, const TypeRegistry& registry) {
    // Starts at 1 because the caller copies the transform's placement and records the transform in
    // the table itself.
    for (size_t i = 1; i < source.ComponentCount(); ++i) {
        const Component& original = source.ComponentAt(i);
        if (original.IsBeingDestroyed()) {
            continue;
        }
        // Looked up by dynamic type, so the derived component is created and not its base.
        const TypeInfo* type = registry.Find(typeid(original));
        std::unique_ptr<Component> created = type != nullptr ? type->CreateComponent() : nullptr;
        if (!created) {
            Log::Error(Source, "Cannot clone a " + std::string(original.TypeName()) + " on '" +
                                   source.Name() + "': the type is not registered.");
            continue;
        }
        Component* component = copy.AddComponent(std::move(created), type->Hooks());
        // Set while the cloned root is still inactive, so the flag is in place before activation.
        component->SetEnabled(original.Enabled());
        const void* sourceInstance = type->InstanceAddress(original);
        void* copyInstance = type->InstanceAddress(*component);
        for (const FieldInfo& field : type->Fields()) {
            // References are copied as they are and still point into the source tree until the
            // second pass.
            field.type->copy(field.Address(copyInstance), field.Address(sourceInstance));
        }
        table.Add(original, *component);
        components.push_back({component, type});
    }
}

GameObject* InstantiateTemplate(const Template& original, Transform* parent,
                                const detail::Placement* placement) {
    if (original.IsBeingDestroyed() || original.Data().roots.empty()) {
        Log::Error(Source,
                   "Cannot instantiate the template '" + original.Name() + "': it is empty or destroyed.");
        return nullptr;
    }
    // The placement is passed on, so that it is applied inside the builder.
    return detail::InstantiateData(original.Data(), parent, nullptr, placement);
}

GameObject* Clone(const GameObject& original, Transform* parent, const detail::Placement* placement) {
    if (original.IsBeingDestroyed()) {
        Log::Error(Source, "Cannot clone '" + original.Name() + "': it is being destroyed.");
        return nullptr;
    }
    const TypeRegistry& registry = TypeRegistry::Get();
    std::vector<SourceNode> sources;
    CollectTree(original, -1, sources);
    // Runs parallel to the source list, so a parent index taken from there finds the parent's copy
    // here.
    std::vector<GameObject*> copies(sources.size(), nullptr);
    CopyTable table;
    std::vector<Cloned> components;
    for (size_t i = 0; i < sources.size(); ++i) {
        const GameObject& source = *sources[i].object;
        const bool root = sources[i].parent < 0;
        // The parent's copy exists already because the list has parents first. The root goes under
        // the requested parent, or under none when that is null.
        Transform* under = root ? parent : &copies[static_cast<size_t>(sources[i].parent)]->GetTransform();
        // The root starts inactive so that no creation hook runs before every value is in place.
        GameObject* copy = GameObject::Create(source.Name(), under, root ? false : source.ActiveSelf());
        copies[i] = copy;
        copy->SetTag(source.Tag());
        copy->SetLayer(source.Layer());
        const Transform& from = source.GetTransform();
        Transform& to = copy->GetTransform();
        // Local values are copied, so without a placement the root's world position depends on its
        // new parent.
        to.SetLocalPositionAndRotation(from.LocalPosition(), from.LocalRotation());
        to.SetLocalScale(from.LocalScale());
        table.Add(source, *copy);
        // Transforms have ids of their own, so a field that refers to a transform needs its own
        // entry.
        table.Add(from, to);
        CloneComponents(source, *copy, table, components, registry);
    }
    table.Seal();
    GameObject* root = copies.front();
    // Runs after the table is complete and sorted, so a reference to any cloned object finds its
    // copy whatever the order in the tree.
    for (const Cloned& cloned : components) {
        void* instance = cloned.type->InstanceAddress(*cloned.component);
        for (const FieldInfo& field : cloned.type->Fields()) {
            if (field.type->holdsReferences) {
                Remap(field.Address(instance), *field.type, table);
            }
        }
    }
    if (placement != nullptr) {
        // Overrides the copied position and rotation with world values; the copied local scale
        // stays.
        root->GetTransform().SetPositionAndRotation(placement->position, placement->rotation);
    }
    // The whole copy is active before any of it wakes, so a creation hook finds the objects made
    // after its own (a manager further down the template) as it would in a loaded scene.
    LifeCycle& lifeCycle = Runtime::Get().GetLifeCycle();
    lifeCycle.HoldActivation();
    // Restores the flag that was held back at creation; the clone of an inactive object stays
    // inactive.
    root->SetActive(original.ActiveSelf());
    lifeCycle.ReleaseActivation();
    return root;
}

} // namespace

GameObject* Instantiate(const Template& original, Transform* parent) {
    return InstantiateTemplate(original, parent, nullptr);
}

GameObject* Instantiate(const Template& original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent) {
    // Lives on the stack and is passed by pointer, which suffices because it is used within this
    // call.
    const detail::Placement placement{position, rotation};
    return InstantiateTemplate(original, parent, &placement);
}

GameObject* Instantiate(const GameObject& original, Transform* parent) {
    return Clone(original, parent, nullptr);
}

GameObject* Instantiate(const GameObject& original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent) {
    const detail::Placement placement{position, rotation};
    return Clone(original, parent, &placement);
}

} // namespace engine
