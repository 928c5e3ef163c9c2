/*
 * Builds a tree of game objects under one root. Shape makes its object through Pivot, then scales
 * it and adds a MeshRenderer whose material comes from MaterialFor. That method keeps a palette,
 * so a repeated colour and shading get the same material back. Find walks the finished tree by
 * name.
 */
#include "engine/render/ModelBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"

namespace engine {

namespace {
// Depth first: a child is tested, then everything below it, then its next sibling. Of two parts
// with one name the first on this walk wins, even when the other lies nearer the root. The
// starting transform itself is not tested.
Transform* FindBelow(const Transform& at, std::string_view name) {
    for (int i = 0; i < at.ChildCount(); ++i) {
        Transform* child = at.GetChild(i);
        if (child->GetGameObject().Name() == name) {
            return child;
        }
        if (Transform* found = FindBelow(*child, name)) {
            return found;
        }
    }
    return nullptr;
}
} // namespace

ModelBuilder::ModelBuilder(std::string name, Transform* parent)
    : _root(GameObject::Create(std::move(name), parent)) {}

Transform& ModelBuilder::RootTransform() const {
    return _root->GetTransform();
}

Transform& ModelBuilder::Pivot(std::string name, const Vector3& localPosition, Transform* parent,
                               const Vector3& localEuler) {
    GameObject* object = GameObject::Create(std::move(name), parent != nullptr ? parent : &RootTransform());
    Transform& transform = object->GetTransform();
    transform.SetLocalPosition(localPosition);
    // A new object's rotation is the identity already: most parts of a model are not turned.
    if (localEuler.x != 0.0f || localEuler.y != 0.0f || localEuler.z != 0.0f) {
        transform.SetLocalEulerAngles(localEuler);
    }
    return transform;
}

Transform& ModelBuilder::Shape(std::string name, PrimitiveType type, const Color& color,
                               const Vector3& localPosition, const Vector3& localScale,
                               const Vector3& localEuler, Transform* parent) {
    return Shape(std::move(name), Primitives::Get(type), color, localPosition, localScale, localEuler,
                 parent);
}

Transform& ModelBuilder::Shape(std::string name, std::shared_ptr<const Mesh> mesh, const Color& color,
                               const Vector3& localPosition, const Vector3& localScale,
                               const Vector3& localEuler, Transform* parent) {
    Transform& transform = Pivot(std::move(name), localPosition, parent, localEuler);
    // Anything hung under a shape inherits this scale, which is why joints are better made as
    // pivots.
    transform.SetLocalScale(localScale);
    transform.GetGameObject().AddComponent<MeshRenderer>(std::move(mesh), MaterialFor(color));
    return transform;
}

std::shared_ptr<Material> ModelBuilder::MaterialFor(const Color& color) {
    for (const auto& [known, material] : _palette) {
        // The shading is read from the material as it is now, so an entry whose material was
        // switched to another shading no longer matches its old one.
        if (known == color && material->GetShading() == _shading) {
            return material;
        }
    }
    // Numbered by the palette's size before the new entry: the first colour of "Soldier" becomes
    // "Soldier colour 0".
    std::string name = _root->Name() + " colour " + std::to_string(_palette.size());
    std::shared_ptr<Material> material = _maker ? _maker(color, _shading, name) : nullptr;
    // Covers both an unset maker and one that returns null. A material from the maker keeps the
    // name the maker gave it.
    if (!material) {
        material = Material::Create(color, _shading);
        material->SetName(std::move(name));
    }
    if (_palette.empty()) {
        _palette.reserve(4); // a model has a few colours
    }
    // Makers' results are remembered too, so a later maker does not replace colours already in the
    // palette. A maker must return the shading it was asked for, or the entry is not found again.
    _palette.emplace_back(color, material);
    return material;
}

Transform* ModelBuilder::Find(std::string_view name) const {
    return FindBelow(RootTransform(), name);
}

} // namespace engine
