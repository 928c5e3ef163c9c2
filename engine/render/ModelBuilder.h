#pragma once

#include "engine/core/Color.h"
#include "engine/core/Vector3.h"
#include "engine/render/Material.h"
#include "engine/render/Primitives.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class GameObject;
class Mesh;
class Transform;

// Composes a model from primitive shapes: a root object, named pivots (the joints an animation
// turns, left unscaled so their children keep their proportions) and coloured shapes hung on
// them. Shapes of one colour share one material within a builder; a renderer that changes its
// colour later gets its own instance. A material maker lets builders share materials across
// models (a cache kept for the run), as long as nobody changes a shared material in place.
//
//     ModelBuilder soldier("Soldier");
//     Transform& hips = soldier.Pivot("Hips", {0.0f, 0.9f, 0.0f});
//     soldier.Shape("Pelvis", PrimitiveType::Cube, green, {}, {0.4f, 0.2f, 0.25f}, {}, &hips);
class ModelBuilder {
public:
    explicit ModelBuilder(std::string name, Transform* parent = nullptr);

    GameObject& Root() const { return *_root; }
    Transform& RootTransform() const;

    // An empty transform under `parent` (the root when nullptr).
    Transform& Pivot(std::string name, const Vector3& localPosition, Transform* parent = nullptr,
                     const Vector3& localEuler = Vector3::Zero());
    // A child object drawing a primitive, placed, sized and turned relative to `parent`.
    Transform& Shape(std::string name, PrimitiveType type, const Color& color, const Vector3& localPosition,
                     const Vector3& localScale, const Vector3& localEuler = Vector3::Zero(),
                     Transform* parent = nullptr);
    Transform& Shape(std::string name, std::shared_ptr<const Mesh> mesh, const Color& color,
                     const Vector3& localPosition, const Vector3& localScale,
                     const Vector3& localEuler = Vector3::Zero(), Transform* parent = nullptr);

    // Makes the material for a colour, a shading and the name this builder gives it.
    using MaterialMaker = std::function<std::shared_ptr<Material>(const Color&, Shading, const std::string&)>;
    // Where the colours' materials come from from now on (a fresh material each when unset).
    void SetMaterialMaker(MaterialMaker maker) { _maker = std::move(maker); }

    // Shading of the shapes made from now on.
    void SetShading(Shading shading) { _shading = shading; }
    // The builder's shared material for a colour and the current shading.
    std::shared_ptr<Material> MaterialFor(const Color& color);

    // A part by name anywhere below the root, or nullptr.
    Transform* Find(std::string_view name) const;

private:
    GameObject* _root;
    Shading _shading = Shading::Lit;
    std::vector<std::pair<Color, std::shared_ptr<Material>>> _palette;
    MaterialMaker _maker;
};

} // namespace engine
