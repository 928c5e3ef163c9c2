/*
 * Provides the data types and the base fixture that the data tests share. Each type describes its
 * fields and operations to a builder in a static Declare, and that description is what lets
 * content set fields and bind operations by name. Members left out of Declare are run-time records
 * in which hooks and operations note what happened, for tests to read. A new type also has to be
 * added to RegisterTestTypes, while plain records are reached through the types that hold them.
 */
#pragma once

#include "engine/core/AnimationCurve.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/data/DataAsset.h"
#include "engine/data/ResourceStore.h"
#include "engine/data/ResponseList.h"
#include "engine/data/TypeBuilder.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace datatest {

// Green skips to 5, so its value differs from its position in the list, which is 2. Code that
// mixes up the two gives a wrong team.
enum class Team { Red, Blue, Green = 5 };
inline void DeclareEnum(engine::EnumBuilder<Team>& e) {
    e.Value("Red", Team::Red).Value("Blue", Team::Blue).Value("Green", Team::Green);
}

// A nested plain record holding a reference, as a list of camera records or pool entries would.
struct Waypoint {
    engine::Vector3 position;
    float wait = 0.0f;
    engine::Ref<engine::Transform> marker;

    static void Declare(engine::TypeBuilder<Waypoint>& type) {
        // The limits apply to the field named just before them, here position and not wait or
        // marker.
        type.Field("position", &Waypoint::position)
            .Limits(-1000.0, 1000.0)
            .Field("wait", &Waypoint::wait)
            .Field("marker", &Waypoint::marker);
    }
};

// A record that holds a list of further records. Inside EveryField this puts a reference as deep
// as tiers, then stops, then marker.
struct Tier {
    std::string label;
    std::vector<int> values;
    std::vector<Waypoint> stops;

    static void Declare(engine::TypeBuilder<Tier>& type) {
        type.Field("label", &Tier::label).Field("values", &Tier::values).Field("stops", &Tier::stops);
    }
};

class Settings : public engine::DataAsset {
public:
    // Several defaults differ from zero, so a test can tell a field that was left alone from one
    // that was cleared: lives stays 3 when its text cannot be read.
    float speed = 1.0f;
    int lives = 3;
    bool hard = false;
    std::string title = "untitled";
    Team team = Team::Red;
    // Refers to an asset of the same type, by name in the content.
    engine::Ref<Settings> fallback;
    std::vector<float> weights;
    int enables = 0; // run time: OnEnable calls

    // A count and not a flag, so that being enabled twice would show as 2.
    void OnEnable() override { ++enables; }

    static void Declare(engine::TypeBuilder<Settings>& type) {
        type.Field("speed", &Settings::speed)
            .Field("lives", &Settings::lives)
            .Limits(0.0, 99.0)
            .Field("hard", &Settings::hard)
            .Field("title", &Settings::title)
            .Field("team", &Settings::team)
            .Field("fallback", &Settings::fallback)
            .Field("weights", &Settings::weights)
            .Limits(0.0, 10.0);
    }
};

// An asset with operations, like a channel or a shared variable.
class Counter : public engine::DataAsset {
public:
    int value = 0;
    float lastFloat = 0.0f;
    Team lastTeam = Team::Red;
    std::string lastText;
    // Records the operations in the order they ran. Some entries leave out the argument, which is
    // why the last float and team are kept separately.
    std::vector<std::string> calls;
    engine::ResponseList<int> onChanged;

    void Increment() {
        ++value;
        calls.push_back("Increment");
    }
    // Passes on the new total and not the amount: at 7, Add(3) invokes onChanged with 10. The
    // other operations change state without invoking the list.
    void Add(int amount) {
        value += amount;
        calls.push_back("Add " + std::to_string(amount));
        onChanged.Invoke(value);
    }
    void Set(float amount) {
        lastFloat = amount;
        calls.push_back("Set float");
    }
    // Copies the value alone; the other counter's record and response list stay where they are.
    void Set(const Counter& other) {
        value = other.value;
        calls.push_back("Set counter");
    }
    void Choose(Team team) {
        lastTeam = team;
        calls.push_back("Choose");
    }
    void Say(const std::string& text) {
        lastText = text;
        calls.push_back("Say " + text);
    }

    static void Declare(engine::TypeBuilder<Counter>& type) {
        // Set is overloaded, so its address is ambiguous by itself and the template argument picks
        // the overload. Both share one operation name, and the type of the argument decides which
        // one a call gets.
        type.Field("value", &Counter::value)
            .Field("onChanged", &Counter::onChanged)
            .Operation("Increment", &Counter::Increment)
            .Operation("Add", &Counter::Add)
            .Operation<float>("Set", &Counter::Set)
            .Operation<const Counter&>("Set", &Counter::Set)
            .Operation("Choose", &Counter::Choose)
            .Operation("Say", &Counter::Say);
    }
};

// One field of every authored type.
class EveryField : public engine::Component {
public:
    bool flag = false;
    int count = 0;
    float ratio = 0.0f;
    std::string label;
    Team team = Team::Red;
    engine::Vector2 clamp;
    engine::Vector3 offset;
    engine::Vector2Int cell;
    engine::Color tint;
    engine::AnimationCurve curve;
    std::vector<int> numbers;
    // A list of fixed length, unlike numbers above; the braces start all three values at zero.
    std::array<float, 3> gates{};
    std::vector<Team> teams;
    std::vector<Tier> tiers;
    Waypoint home;
    engine::Ref<engine::GameObject> object;
    engine::Ref<engine::Transform> transform;
    // Refers to a component of the type being declared, so the type has to be usable as a
    // reference target within its own description.
    engine::Ref<EveryField> self;
    engine::Ref<Settings> settings;
    std::vector<engine::Ref<Settings>> allSettings;
    engine::ResponseList<> onFire;
    engine::ResponseList<int> onCount;

    static void Declare(engine::TypeBuilder<EveryField>& type) {
        // The members above are all named here. A new one needs its own line, or content cannot
        // set it.
        type.Field("flag", &EveryField::flag)
            .Field("count", &EveryField::count)
            .Field("ratio", &EveryField::ratio)
            .Field("label", &EveryField::label)
            .Field("team", &EveryField::team)
            .Field("clamp", &EveryField::clamp)
            .Field("offset", &EveryField::offset)
            .Field("cell", &EveryField::cell)
            .Field("tint", &EveryField::tint)
            .Field("curve", &EveryField::curve)
            .Field("numbers", &EveryField::numbers)
            .Field("gates", &EveryField::gates)
            .Field("teams", &EveryField::teams)
            .Field("tiers", &EveryField::tiers)
            .Field("home", &EveryField::home)
            .Field("object", &EveryField::object)
            .Field("transform", &EveryField::transform)
            .Field("self", &EveryField::self)
            .Field("settings", &EveryField::settings)
            .Field("allSettings", &EveryField::allSettings)
            .Field("onFire", &EveryField::onFire)
            .Field("onCount", &EveryField::onCount);
    }
};

// A component with operations and a record of what reached it.
class Target : public engine::Component {
public:
    int hits = 0;
    float received = 0.0f;
    // Starts at -1, a value the hook would not record for the hits authored in these tests, so it
    // also tells whether Awake has run.
    int awakeHits = -1; // the authored value as Awake saw it
    // The world position, so it shows whether the parents were placed before the hook ran.
    engine::Vector3 awakePosition;
    // Borrowed, not owned. While it is null the operations still change the numbers but record no
    // lines.
    std::vector<std::string>* journal = nullptr;

    void Awake() override {
        awakeHits = hits;
        awakePosition = GetTransform().Position();
    }
    void Hit() {
        ++hits;
        Note("Hit " + Name());
    }
    void HitBy(int amount) {
        hits += amount;
        Note("HitBy " + std::to_string(amount) + " " + Name());
    }
    void Receive(float amount) {
        received = amount;
        Note("Receive " + Name());
    }

    static void Declare(engine::TypeBuilder<Target>& type) {
        // Only hits can be authored; the other members are filled while a test runs.
        type.Field("hits", &Target::hits)
            .Operation("Hit", &Target::Hit)
            .Operation("HitBy", &Target::HitBy)
            .Operation("Receive", &Target::Receive);
    }

private:
    void Note(const std::string& line);
};

// Points at things inside and outside its template.
class Pointer : public engine::Component {
public:
    engine::Ref<engine::GameObject> object;
    engine::Ref<engine::Transform> transform;
    engine::Ref<Target> target;
    engine::Ref<Settings> settings;
    std::vector<Waypoint> route;
    engine::ResponseList<> onFire;
    engine::ResponseList<float> onAmount;

    // Calls through the list without changing this component, so it can be const. It is also
    // declared as an operation, which lets another response list trigger it.
    void Fire() const { onFire.Invoke(); }

    static void Declare(engine::TypeBuilder<Pointer>& type) {
        type.Field("object", &Pointer::object)
            .Field("transform", &Pointer::transform)
            .Field("target", &Pointer::target)
            .Field("settings", &Pointer::settings)
            .Field("route", &Pointer::route)
            .Field("onFire", &Pointer::onFire)
            .Field("onAmount", &Pointer::onAmount)
            .Operation("Fire", &Pointer::Fire);
    }
};

// A component and an asset whose fields carry loading rules.
class Spawner : public engine::Component {
public:
    std::vector<engine::Ref<engine::Transform>> points;

    static void Declare(engine::TypeBuilder<Spawner>& type) {
        // The check returns an empty text to accept the value and a message to reject it. An empty
        // list of points gives the message.
        type.Field("points", &Spawner::points, [](const std::vector<engine::Ref<engine::Transform>>& value) {
            return value.empty() ? std::string("needs at least one point") : std::string();
        });
    }
};

// Looks for a Target from its creation hook, as a piece asks for a manager placed further on.
class Seeker : public engine::Component {
public:
    // Stays null when no Target exists at the moment the hook runs, so it records what could be
    // found at that point.
    Target* found = nullptr;

    void Awake() override { found = engine::Runtime::Get().FindObjectOfType<Target>(); }

    // There are no fields to describe, but the function is still present so that the type can be
    // registered like the others.
    static void Declare(engine::TypeBuilder<Seeker>&) {}
};

// Instantiates a template under itself from its creation hook, when it is a root (as a pool
// filling itself from a prefab does).
class Echo : public engine::Component {
public:
    std::string echoed;
    // Points at the instance made by the hook, and stays null on an object that has a parent.
    engine::GameObject* copy = nullptr;

    void Awake() override;

    static void Declare(engine::TypeBuilder<Echo>& type) { type.Field("echoed", &Echo::echoed); }
};

class Limits : public engine::DataAsset {
public:
    int maxValue = 1;

    static void Declare(engine::TypeBuilder<Limits>& type) {
        // The same convention as in Spawner, for a single number: the default 1 passes, while 0
        // gives "must be above 0, not 0".
        type.Field("maxValue", &Limits::maxValue, [](int value) {
            return value > 0 ? std::string() : "must be above 0, not " + std::to_string(value);
        });
    }
};

void RegisterTestTypes(engine::TypeRegistry& types);

// Turns a name such as content into a path under the data fixtures folder of the source tree. It
// does not check that the path exists.
std::string FixturePath(const std::string& relative);

// A fresh engine with the test types registered and the fixture content open.
class DataTest : public ::testing::Test {
protected:
    // Resets the engine and registers the types but opens no content. A derived fixture calls this
    // first and then OpenContent.
    void SetUp() override;
    // Resets the engine again, so objects and assets made by one test are not left for the next.
    void TearDown() override;

    engine::ResourceStore& Store() { return engine::ResourceStore::Get(); }
    // The path is relative to the data fixtures folder. Returns whether the store could open it,
    // so callers should assert on the result.
    bool OpenContent(const std::string& relative);
};

} // namespace datatest
