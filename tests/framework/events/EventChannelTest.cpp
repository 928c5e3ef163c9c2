/*
 * Exercises an event channel that calls its listeners in reverse order of registration, also when
 * they come and go in the middle of a raise. Probes append their names to one shared list, which
 * the fixture clears before each test, so a whole raise can be compared as a single sequence. The
 * later tests cover a component that listens only while it is enabled, and a float reference that
 * reads either its own constant or a linked variable.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/data/TypeRegistry.h"
#include "framework/events/FloatReference.h"
#include "framework/events/GameEvent.h"
#include "framework/events/GameEventListener.h"
#include "framework/events/IntEvent.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace PlimsettGame::EventBroadcastSystem;
using PlimsettGame::VariablesReferences::FloatReference;
using PlimsettGame::VariablesReferences::FloatVariable;

// Shared by the probes in call order. A test that raises more than once clears it in between when
// it wants to compare the raises separately.
std::vector<std::string> heard;

// A listener whose reaction is a C++ callback, standing in for an authored response.
class Probe final : public Listeners::IGameEventListener<Types::Void> {
public:
    // Construction does not register the probe, so each test chooses the order itself. The channel
    // is held by reference and must be alive whenever Register or Unregister is called.
    Probe(std::string name, Events::GameEvent& channel) : _name(std::move(name)), _channel(channel) {}
    std::function<void()> reaction;
    void OnEventRaised(Types::Void) override {
        // Recorded before the reaction runs, so the names from a raise nested inside the reaction
        // come after this one.
        heard.push_back(_name);
        if (reaction) {
            reaction();
        }
    }
    void Register() { _channel.RegisterListener(this); }
    void Unregister() { _channel.UnregisterListener(this); }

private:
    std::string _name;
    Events::GameEvent& _channel;
};

class EventChannelTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Runtime::Reset();
        heard.clear();
        channel = std::make_unique<Events::GameEvent>();
    }
    void TearDown() override {
        channel.reset();
        engine::Runtime::Reset();
    }
    std::unique_ptr<Events::GameEvent> channel;
};

TEST_F(EventChannelTest, ListenersRunLastRegisteredFirstAndOnceEach) {
    Probe a("A", *channel), b("B", *channel), c("C", *channel);
    channel->Raise(); // nobody listens: nothing happens
    a.Register();
    b.Register();
    c.Register();
    b.Register(); // a second registration changes nothing
    channel->Raise();
    EXPECT_EQ(heard, (std::vector<std::string>{"C", "B", "A"}));
    Probe stranger("S", *channel);
    stranger.Unregister(); // not registered: nothing happens
    EXPECT_EQ(channel->ListenerCount(), 3);
}

TEST_F(EventChannelTest, ChangesDuringARaise) {
    Probe a("A", *channel), b("B", *channel), c("C", *channel), d("D", *channel), late("Late", *channel);
    a.Register();
    b.Register();
    c.Register();
    d.Register();
    // D removes itself and adds a newcomer; C removes B before B's turn.
    d.reaction = [&] {
        d.Unregister();
        late.Register();
    };
    c.reaction = [&] {
        b.Unregister();
    };
    channel->Raise();
    // D runs first and leaves, C removes B, and A still gets its turn although the list shrank
    // twice under the running raise. Late joined during the raise and has to wait for the next
    // one.
    EXPECT_EQ(heard, (std::vector<std::string>{"D", "C", "A"}));
    heard.clear();
    d.reaction = nullptr;
    c.reaction = nullptr;
    channel->Raise();
    // What remains was registered in the order A, C, Late, and is read backwards. The reactions
    // are cleared, so this raise changes nothing.
    EXPECT_EQ(heard, (std::vector<std::string>{"Late", "C", "A"}));
}

TEST_F(EventChannelTest, NestedRaisesKeepTheirOwnPlace) {
    Probe a("A", *channel), b("B", *channel);
    a.Register();
    b.Register();
    int depth = 0;
    b.reaction = [&] {
        // Only the first call raises again; without this guard B would raise itself without end.
        if (depth++ == 0) {
            a.Unregister();
            channel->Raise();
        }
    };
    channel->Raise();
    // The outer B starts the inner raise, which reaches only B because A has just left. When the
    // outer raise resumes it must neither call A nor repeat B, so two entries are all there is.
    EXPECT_EQ(heard, (std::vector<std::string>{"B", "B"}));
}

class Counter final : public engine::Component {
public:
    int calls = 0;
    void Count() { ++calls; }
    // Publishes the method under the string that AddCall uses below to find it.
    static void Declare(engine::TypeBuilder<Counter>& type) { type.Operation("Count", &Counter::Count); }
};

TEST_F(EventChannelTest, ListenerComponentFollowsItsChannelWhileEnabledAndRunsItsResponses) {
    engine::TypeRegistry::Get().AddComponent<Counter>();
    engine::GameObject* object = engine::GameObject::Create("Listener", nullptr, false);
    auto* counter = object->AddComponent<Counter>();
    auto* listener = object->AddComponent<Listeners::GameEventListener>();
    // Set while the object is inactive, so the channel is known by the time activation enables the
    // listener.
    listener->gameEvent = channel.get();
    ASSERT_TRUE(listener->eventResponse.AddCall(*counter, "Count"));
    object->SetActive(true);
    channel->Raise();
    EXPECT_EQ(counter->calls, 1);
    listener->SetEnabled(false);
    channel->Raise();
    EXPECT_EQ(counter->calls, 1); // a disabled listener hears nothing
    listener->SetEnabled(true);
    channel->Raise();
    EXPECT_EQ(counter->calls, 2);
    // A destroyed channel counts as not set: disabling must not reach it.
    channel.reset();
    listener->SetEnabled(false);
    EXPECT_EQ(counter->calls, 2);
}

TEST(FloatReferenceTest, ConstantOrLinkedVariable) {
    engine::Runtime::Reset();
    const FloatReference empty;
    EXPECT_EQ(empty.Value(), 0.0f);
    EXPECT_EQ(static_cast<float>(FloatReference(2.5f)), 2.5f);
    FloatVariable variable;
    FloatReference linked;
    // With the constant off, the variable is read at each call, so 3 and then 3 + 1.5 = 4.5 show
    // through without touching the reference again.
    linked.useConstant = false;
    linked.variable = &variable;
    variable.SetValue(3.0f);
    EXPECT_EQ(linked.Value(), 3.0f);
    variable.ApplyChange(1.5f);
    EXPECT_EQ(static_cast<float>(linked), 4.5f);
    engine::Runtime::Reset();
}

} // namespace
