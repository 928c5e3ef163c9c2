/*
 * Looks for level tracks that still bend close to the level end and adds a warning for each. Every
 * resolved level template is instantiated under an inactive holder, measured and destroyed again
 * before the next one. The measurement rebuilds the track's curve, finds where the level end lies
 * along it, and compares the direction from a fixed distance before that point up to the track's
 * end with the direction at the very end. Only the largest turn of a level is reported.
 */
#include "TrackEndCheck.h"

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/data/Instantiate.h"
#include "engine/data/ResourceStore.h"
#include "engine/data/Template.h"
#include "engine/path/Spline.h"
#include "engine/path/SplineCurve.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

namespace gorvane::tool {

namespace {

// Below this the turn is rounding, not a bend a player could see.
constexpr float MaxTurnDegrees = 0.5f;
// Distance along the curve between samples, used both to find the level end and to scan for bends;
// a smaller step is more precise and costs more evaluations.
constexpr float SampleStep = 0.25f;

// One decimal place, so 3.14159 becomes "3.1".
std::string Fixed(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", static_cast<double>(value));
    return text;
}

// The distance along `curve` of the point nearest `point`.
float NearestDistance(const engine::SplineCurve& curve, const engine::Vector3& point) {
    // Walks the whole curve in fixed steps, so the answer is a sampled distance, not the exact
    // nearest point. Squared gaps are enough for comparing, and the strict less-than keeps the
    // earliest of equally near samples.
    float best = 0.0f;
    float bestGap = std::numeric_limits<float>::max();
    for (float distance = 0.0f; distance <= curve.Length(); distance += SampleStep) {
        const float gap = (curve.Evaluate(distance).position - point).SqrMagnitude();
        if (gap < bestGap) {
            bestGap = gap;
            best = distance;
        }
    }
    return best;
}

void CheckLevel(const engine::ResourceStore& store, const std::string& name, const engine::GameObject& level,
                std::vector<engine::ContentError>& warnings) {
    const engine::Transform* track = level.GetTransform().Find("Track");
    const engine::Transform* end = level.GetTransform().Find("LevelEnd");
    const engine::Spline* spline =
        track != nullptr ? track->GetGameObject().GetComponent<engine::Spline>() : nullptr;
    if (spline == nullptr || end == nullptr || spline->Points().size() < 2) {
        return;
    }
    // Built here: the level is held inactive, so its spline has not built its own curve.
    const engine::SplineCurve curve(spline->Points(), spline->Type(), spline->Closed());
    const float length = curve.Length();
    // The curve is built from the spline's points as the track holds them, so the level end's
    // position is brought into the track's space before the two are compared.
    const float line = NearestDistance(curve, track->InverseTransformPoint(end->Position()));
    // The direction at the very end of the track is the reference that every earlier sample is
    // measured against.
    const engine::Vector3 last = curve.Evaluate(length).tangent;
    float worst = 0.0f;
    float worstAt = 0.0f;
    // A level end at 100 starts the scan at 72. One at 10 would start at -18, so the start is held
    // at 0.
    for (float distance = std::fmax(0.0f, line - StraightApproach); distance <= length;
         distance += SampleStep) {
        const float turn = engine::Vector3::Angle(curve.Evaluate(distance).tangent, last);
        if (turn > worst) {
            worst = turn;
            worstAt = distance;
        }
    }
    if (worst <= MaxTurnDegrees) {
        return;
    }
    // The sign tells which side of the level end the worst bend is on: with the end at 100, a bend
    // at 90.5 gives "9.5 units before", and one at 103 gives -3, printed as "3.0 units after".
    const float before = line - worstAt;
    warnings.push_back(
        {store.FileOf(name), name + "/Track", "Spline.points",
         "the track bends by " + Fixed(worst) + " degrees " +
             (before >= 0.0f ? Fixed(before) + " units before" : Fixed(-before) + " units after") +
             " the level end; keep it straight from " + Fixed(StraightApproach) +
             " units before the level end to the track's end, or the squad reaches the wall at "
             "an angle"});
}

} // namespace

void CheckTrackEnds(engine::ResourceStore& store, std::vector<engine::ContentError>& warnings) {
    // The last argument makes the holder inactive from the start; it must be so before any level
    // is placed under it.
    engine::GameObject* holder = engine::GameObject::Create("TrackEndCheck", nullptr, false);
    for (const char* folder : {"Levels", "SpecialLevels"}) {
        std::vector<engine::Template*> levels;
        store.FindAll(folder, levels);
        for (const engine::Template* level : levels) {
            if (!level->IsResolved()) {
                continue; // its load failed and says why
            }
            // Placed under an inactive holder: nothing of the level wakes up or runs.
            if (engine::GameObject* made = engine::Instantiate(*level, &holder->GetTransform())) {
                CheckLevel(store, level->Name(), *made, warnings);
                // Destroyed at once, so no more than one level exists at a time.
                engine::Object::DestroyImmediate(made);
            }
        }
    }
    engine::Object::DestroyImmediate(holder);
}

} // namespace gorvane::tool
