/*
 * Turns live objects, their registered fields and whole scenes into JSON text. Each Dump function
 * builds a Json tree and passes it to Text for output. Tree walks a game object and its children,
 * ObjectFields looks up a component's type in the registry, and Fields and Value call each other
 * to descend through records, lists and response entries. References are written as paths or names
 * and are not followed, so objects pointing at each other cause no endless recursion.
 */
#include "engine/data/StateDump.h"

#include "engine/core/AnimationCurve.h"
#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeName.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/data/DataAsset.h"
#include "engine/data/ResponseList.h"
#include "engine/data/TypeRegistry.h"
#include "engine/data/detail/Json.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace engine {

namespace {

using detail::Json;

// The shortest decimal that reads back as the same float, so 0.1f dumps as 0.1.
Json Number(float value) {
    // JSON has no number for NaN or the infinities, so they are written as strings.
    if (!std::isfinite(value)) {
        return std::isnan(value) ? Json("NaN") : Json(value > 0.0f ? "Infinity" : "-Infinity");
    }
    char text[32];
    // Nine significant digits are enough for any float, so the last pass always leaves a text that
    // reads back exactly. For 16777216 six digits give 16777200 and seven give 16777220, both
    // different floats; eight give 16777216 and the loop stops.
    for (int precision = 6; precision <= 9; ++precision) {
        std::snprintf(text, sizeof text, "%.*g", precision, static_cast<double>(value));
        if (std::strtof(text, nullptr) == value) {
            break;
        }
    }
    // Parsing the short text as a double keeps the output short. Widening the float directly would
    // carry its rounding error along, and 0.1f would show as 0.10000000149011612.
    return Json(std::strtod(text, nullptr));
}

Json Vector(std::initializer_list<float> parts) {
    Json array = Json::array();
    for (const float part : parts) {
        array.push_back(Number(part));
    }
    return array;
}

// The path from the scene root, as authored data writes it.
std::string PathOf(const GameObject& object) {
    std::string path = object.Name();
    // Climbs from the object to its root, putting each parent's name in front: Post below Gate
    // below Level1 becomes "Level1/Gate/Post". A root yields just its own name.
    for (const Transform* at = object.GetTransform().Parent(); at != nullptr; at = at->Parent()) {
        path = at->GetGameObject().Name() + "/" + path;
    }
    return path;
}

Json Reference(const Object* target) {
    if (target == nullptr) {
        return nullptr;
    }
    if (const auto* object = dynamic_cast<const GameObject*>(target)) {
        return PathOf(*object);
    }
    // A component is written as the path of its game object, so two components on one object look
    // alike here. The response dump adds a "component" key to tell them apart.
    if (const auto* component = dynamic_cast<const Component*>(target)) {
        return PathOf(component->GetGameObject());
    }
    return target->Name();
}

std::string TypeNameOfObject(const Object& object) {
    // Find may return null when there is no registry; the name then comes from the C++ type, as it
    // does for an unregistered type.
    if (const TypeRegistry* registry = TypeRegistry::Find()) {
        if (const TypeInfo* info = registry->Find(typeid(object))) {
            return info->Name();
        }
    }
    return std::string(TypeName(typeid(object)));
}

// Declared ahead because Value needs it for records, while Fields needs Value for each field.
Json Fields(const TypeInfo& type, const void* instance);

// The casts are unchecked: the address must point at a value of exactly the kind that the type
// describes.
Json Value(const void* address, const ValueType& type) {
    switch (type.kind) {
    case ValueKind::Bool:
        return *static_cast<const bool*>(address);
    case ValueKind::Int:
        return *static_cast<const int*>(address);
    case ValueKind::Float:
        return Number(*static_cast<const float*>(address));
    case ValueKind::String:
        return *static_cast<const std::string*>(address);
    case ValueKind::Enum: {
        const int64_t number = type.readInteger(address);
        const std::string* name = type.enumeration->NameOf(number);
        // A number without a matching enumerator is dumped as the number, so an out-of-range value
        // stays visible.
        return name != nullptr ? Json(*name) : Json(number);
    }
    case ValueKind::Vector2: {
        const auto& v = *static_cast<const Vector2*>(address);
        return Vector({v.x, v.y});
    }
    case ValueKind::Vector3: {
        const auto& v = *static_cast<const Vector3*>(address);
        return Vector({v.x, v.y, v.z});
    }
    case ValueKind::Vector2Int: {
        const auto& v = *static_cast<const Vector2Int*>(address);
        // Integers skip Number, whose detour through float would round large values: 16777217
        // would become 16777216.
        return Json::array({v.x, v.y});
    }
    case ValueKind::Color: {
        const auto& c = *static_cast<const Color*>(address);
        return Vector({c.r, c.g, c.b, c.a});
    }
    case ValueKind::Curve: {
        Json keys = Json::array();
        // Each key becomes four numbers in the order time, value, in tangent, out tangent.
        for (const Keyframe& key : static_cast<const AnimationCurve*>(address)->Keys()) {
            keys.push_back(Vector({key.time, key.value, key.inTangent, key.outTangent}));
        }
        return keys;
    }
    case ValueKind::List:
    case ValueKind::Array: {
        Json array = Json::array();
        const size_t count = type.count(address);
        for (size_t i = 0; i < count; ++i) {
            // Elements go through Value again, so lists of records or of lists nest to any depth;
            // an empty list gives an empty array.
            array.push_back(Value(type.At(address, i), *type.element));
        }
        return array;
    }
    case ValueKind::Record:
        return Fields(*type.record, address);
    case ValueKind::ObjectRef:
    case ValueKind::TransformRef:
    case ValueKind::ComponentRef:
    case ValueKind::AssetRef:
        return Reference(type.getReference(address));
    case ValueKind::Responses: {
        Json calls = Json::array();
        const ResponseListBase& list = *type.Responses(address);
        for (size_t i = 0; i < list.Count(); ++i) {
            const ResponseEntry& entry = list.EntryAt(i);
            Json call = Json::object();
            const Object* target = entry.target.Get();
            if (target == nullptr) {
                // A call whose target is destroyed is kept with a null target, although InvokeWith
                // would skip it, so positions in the dump match those in the list.
                call["target"] = nullptr;
            } else if (dynamic_cast<const DataAsset*>(target) != nullptr) {
                call["asset"] = target->Name();
            } else {
                call["target"] = Reference(target);
                // Only a component target gets this key; without it the call is on the game object
                // itself.
                if (dynamic_cast<const Component*>(target) != nullptr) {
                    call["component"] = TypeNameOfObject(*target);
                }
            }
            call["operation"] = entry.operation != nullptr ? Json(entry.operation->name) : Json(nullptr);
            switch (entry.argument) {
            case ResponseArgument::None:
                // A call without an argument has neither a "payload" nor an "argument" key.
                break;
            case ResponseArgument::Payload:
                call["payload"] = true;
                break;
            case ResponseArgument::Bool:
                call["argument"] = entry.boolValue;
                break;
            case ResponseArgument::Int:
                call["argument"] = entry.intValue;
                break;
            case ResponseArgument::Float:
                call["argument"] = Number(entry.floatValue);
                break;
            case ResponseArgument::String:
                call["argument"] = entry.stringValue;
                break;
            case ResponseArgument::Object: {
                const Object* object = entry.objectValue.Get();
                if (object != nullptr && dynamic_cast<const DataAsset*>(object) != nullptr) {
                    // The wrapping key tells an asset name from a scene path, as both are plain
                    // strings. A destroyed object ends up in the other branch as {"object": null}.
                    call["argument"] = Json{{"asset", object->Name()}};
                } else {
                    call["argument"] = Json{{"object", Reference(object)}};
                }
                break;
            }
            }
            calls.push_back(std::move(call));
        }
        return calls;
    }
    }
    return nullptr;
}

Json Fields(const TypeInfo& type, const void* instance) {
    Json fields = Json::object();
    for (const FieldInfo& field : type.Fields()) {
        fields[field.name] = Value(field.Address(instance), *field.type);
    }
    return fields;
}

Json ObjectFields(const Object& object) {
    Json result = Json::object();
    const TypeRegistry* registry = TypeRegistry::Find();
    const TypeInfo* type = registry != nullptr ? registry->Find(typeid(object)) : nullptr;
    // An unregistered type has no field list to walk, so the result holds its type name alone,
    // with neither "enabled" nor "fields".
    if (type == nullptr) {
        result["type"] = std::string(TypeName(typeid(object)));
        return result;
    }
    result["type"] = type->Name();
    // Other objects, such as assets, have no enabled flag and go without the key.
    if (const auto* component = dynamic_cast<const Component*>(&object)) {
        result["enabled"] = component->Enabled();
    }
    // Field addresses are worked out from what InstanceAddress returns, not from the address of
    // the Object reference.
    result["fields"] = Fields(*type, type->InstanceAddress(object));
    return result;
}

Json Tree(const GameObject& object) {
    Json result = Json::object();
    const Transform& transform = object.GetTransform();
    result["name"] = object.Name();
    result["active"] = object.ActiveSelf();
    result["tag"] = object.Tag();
    result["layer"] = object.Layer();
    const Vector3 position = transform.LocalPosition();
    const Vector3 rotation = transform.LocalEulerAngles();
    const Vector3 scale = transform.LocalScale();
    result["position"] = Vector({position.x, position.y, position.z});
    result["rotation"] = Vector({rotation.x, rotation.y, rotation.z});
    result["scale"] = Vector({scale.x, scale.y, scale.z});
    Json components = Json::array();
    // Starts at 1, leaving component 0 out: an object with three components lists those at 1 and
    // 2.
    for (size_t i = 1; i < object.ComponentCount(); ++i) {
        components.push_back(ObjectFields(object.ComponentAt(i)));
    }
    result["components"] = std::move(components);
    Json children = Json::array();
    for (int i = 0; i < transform.ChildCount(); ++i) {
        // Each child is dumped in full inside its parent, so recursion goes as deep as the
        // hierarchy.
        children.push_back(Tree(transform.GetChild(i)->GetGameObject()));
    }
    result["children"] = std::move(children);
    return result;
}

// Code may have set text that is not UTF-8; dumps replace such bytes rather than fail.
std::string Text(const Json& json, int indent) {
    // A negative indent puts everything on one line, and the false keeps non-ASCII characters as
    // they are instead of escaping them.
    return json.dump(indent, ' ', false, Json::error_handler_t::replace);
}

} // namespace

std::string DumpFields(const Object& object, int indent) {
    return Text(ObjectFields(object), indent);
}

std::string DumpGameObject(const GameObject& object, int indent) {
    return Text(Tree(object), indent);
}

// Works on a bare value without an owning object; the caller vouches that the type matches the
// address.
std::string DumpValue(const ValueType& type, const void* value) {
    return Text(Value(value, type), -1);
}

std::string DumpScene(const Scene& scene, int indent) {
    Json result = Json::object();
    result["name"] = scene.Name();
    Json objects = Json::array();
    // Only roots are visited here, since Tree brings in their descendants; adding others would
    // dump them twice.
    for (const GameObject* root : scene.RootGameObjects()) {
        objects.push_back(Tree(*root));
    }
    result["objects"] = std::move(objects);
    return Text(result, indent);
}

} // namespace engine
