/*
 * Gives the content fuzzer an asset and a component whose fields its input text can set. Each
 * class or record binds text names to its members in a static Declare, and ContentFuzzer.cpp
 * registers the asset and the component on every run, after the runtime reset and before it adds
 * any text. The component refers to the asset, to game objects and to other components of its own
 * kind, and its response lists can name the operations it declares.
 */
#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector3.h"
#include "engine/data/DataAsset.h"
#include "engine/data/ResponseList.h"
#include "engine/data/TypeBuilder.h"

#include <string>
#include <vector>

// Authored types for the content harness: one field of each kind the loader treats apart
// (numbers with and without limits, texts, vectors, lists, records, references, response lists).
namespace fuzz {

enum class Side { Left, Right };

inline void DeclareEnum(engine::EnumBuilder<Side>& e) {
    e.Value("Left", Side::Left).Value("Right", Side::Right);
}

struct Stop {
    engine::Vector3 position;
    float wait = 0.0f;
    engine::Ref<engine::Transform> marker;

    static void Declare(engine::TypeBuilder<Stop>& type) {
        // Limits applies to the field declared just before it, so wait and marker stay without
        // any.
        type.Field("position", &Stop::position)
            .Limits(-1000.0, 1000.0)
            .Field("wait", &Stop::wait)
            .Field("marker", &Stop::marker);
    }
};

class Tuning final : public engine::DataAsset {
public:
    float speed = 1.0f;
    int lives = 3;
    std::vector<float> weights;
    // Refers to its own type, so authored text can write chains of assets, or a loop.
    engine::Ref<Tuning> fallback;

    // The library in ContentFuzzer.cpp sets "speed" and "weights" by these names, so rename them
    // in both places.
    static void Declare(engine::TypeBuilder<Tuning>& type) {
        type.Field("speed", &Tuning::speed)
            .Field("lives", &Tuning::lives)
            .Limits(0.0, 99.0)
            .Field("weights", &Tuning::weights)
            .Field("fallback", &Tuning::fallback);
    }
};

class Part final : public engine::Component {
public:
    int hits = 0;
    float ratio = 0.0f;
    std::string label;
    Side side = Side::Left;
    engine::Vector3 offset;
    engine::Color tint;
    std::vector<int> numbers;
    // Nests records in a list, each with a vector and a reference of its own.
    std::vector<Stop> route;
    engine::Ref<engine::GameObject> object;
    engine::Ref<Part> other;
    engine::Ref<Tuning> tuning;
    engine::ResponseList<> onHit;
    engine::ResponseList<int> onCount;

    void Hit() { ++hits; }
    // The library's Piece starts with hits at 1 and its onHit entry passes 2, so one such call
    // leaves 3.
    void Add(int amount) { hits += amount; }

    static void Declare(engine::TypeBuilder<Part>& type) {
        type.Field("hits", &Part::hits)
            .Field("ratio", &Part::ratio)
            .Limits(0.0, 1.0)
            .Field("label", &Part::label)
            .Field("side", &Part::side)
            .Field("offset", &Part::offset)
            .Field("tint", &Part::tint)
            .Field("numbers", &Part::numbers)
            .Field("route", &Part::route)
            .Field("object", &Part::object)
            .Field("other", &Part::other)
            .Field("tuning", &Part::tuning)
            .Field("onHit", &Part::onHit)
            .Field("onCount", &Part::onCount)
            .Operation("Hit", &Part::Hit)
            .Operation("Add", &Part::Add);
    }
};

} // namespace fuzz
