/*
 * Checks the player's sound and haptics switches, the managers that obey them, and the level
 * events sent to analytics. A sound or pulse request goes through its manager, which weighs the
 * switch and the time since an earlier request, and what passes ends as an audio voice or a
 * recorded pulse that the test counts. Time moves only when a test steps the runtime, so the tests
 * set each gap themselves. The settings double survives a restart and the managers do not, which
 * separates stored values from those in memory.
 */
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/services/FeedbackPlayer.h"
#include "engine/services/HapticFeedbackEffect.h"
#include "engine/services/RecordingAnalytics.h"
#include "engine/services/RecordingHaptics.h"
#include "engine/services/Services.h"
#include "engine/storage/SettingsStore.h"
#include "framework/managers/AnalyticsManager.h"
#include "framework/managers/FeedbackManager.h"
#include "framework/managers/FeedbackPlayerExtensions.h"
#include "framework/managers/IDisplayingLevel.h"
#include "framework/managers/PersistManager.h"
#include "framework/managers/SoundManager.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using PlimsettGame::Managers::AnalyticsManager;
using PlimsettGame::Managers::FeedbackManager;
using PlimsettGame::Managers::HapticType;
using PlimsettGame::Managers::PersistManager;
using PlimsettGame::Managers::SoundManager;

// A scene's level manager as the analytics see it: only the number it shows.
class ShownLevel final : public engine::Component, public PlimsettGame::Managers::IDisplayingLevel {
public:
    int number = 0;
    int DisplayingLevelIdx() const override { return number; }
};

// The switches, pulses, sounds and analytics over the test doubles of every service.
class PlayerFeedbackTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Runtime::Reset();
        doubles.emplace(engine::Services::InstallTestDoubles());
    }
    void TearDown() override {
        doubles.reset();
        engine::Services::Reset();
        engine::Runtime::Reset();
    }
    // A scene restart: the settings store stays, the managers are made afresh.
    PersistManager* Restart() {
        // Managers obtained before this call are gone after it, so a test must go on with the
        // returned pointer and fetch the others again.
        engine::Runtime::Reset();
        PersistManager* persist = PersistManager::Instance();
        // A step of no length lets the new manager start without moving the clock, so it uses up
        // none of the gaps that the tests measure.
        Frame(0.0f);
        return persist;
    }
    static void Frame(float seconds) { engine::Runtime::Get().Step(seconds); }
    // Counts everything recorded so far; a test that wants to see one pulse alone clears the
    // records first.
    int Pulses() const { return static_cast<int>(doubles->haptics.Records().size()); }
    static int Voices() { return engine::AudioSystem::Get().Voices().ActiveCount(); }

    SoundManager* MakeSoundManager(float ignoreDuration, const std::vector<std::string>& clips = {"beep"}) {
        for (const std::string& clip : clips) {
            // 48000 samples at 48000 Hz in one channel last one second. The tests step at most 0.2
            // seconds after their first accepted sound, so earlier voices are still active and the
            // counts add up.
            engine::AudioSystem::Get().Clips().Add(
                std::make_shared<engine::AudioClip>(clip, 48000, 1, std::vector<int16_t>(48000, 1000)));
        }
        engine::GameObject* holder = engine::GameObject::Create("SoundManager", nullptr, false);
        auto* sounds = holder->AddComponent<SoundManager>();
        // The position in this list is the index that the play calls take, and each name must
        // match a clip added above. The list and the window are set before activation, so the
        // manager wakes with both.
        sounds->sounds = clips;
        sounds->ignoreDuration = ignoreDuration;
        holder->SetActive(true);
        Frame(0.0f);
        return sounds;
    }

    std::optional<engine::TestServiceDoubles> doubles;
};

TEST_F(PlayerFeedbackTest, SwitchesStartOnAndAChangeIsSavedAndReadBackAfterARestart) {
    PersistManager* persist = Restart();
    EXPECT_TRUE(persist->SoundsEnabled());
    EXPECT_TRUE(persist->HapticsEnabled());
    persist->SetSoundsEnabled(false);
    // The fallback of 7 is neither on nor off as the switch stores it, so a 0 must really have
    // been written.
    EXPECT_EQ(doubles->settings.GetInt(PersistManager::SoundsEnabledKey, 7), 0);
    // The switch saves at once; a value left unsaved could be lost if the game were closed.
    EXPECT_FALSE(doubles->settings.HasUnsavedChanges());
    persist = Restart();
    EXPECT_FALSE(persist->SoundsEnabled());
    EXPECT_TRUE(persist->HapticsEnabled());
    doubles->settings.SetInt(PersistManager::HapticsEnabledKey, 5); // any non-zero value is on
    EXPECT_TRUE(Restart()->HapticsEnabled());
}

TEST_F(PlayerFeedbackTest, PulsesKeepATenthOfASecondApart) {
    FeedbackManager* feedback = FeedbackManager::Instance();
    // Moves the clock well past the 0.1 second gap, so that the start of the runtime cannot hold
    // back the first pulse.
    Frame(0.2f);
    feedback->GenerateHaptic(HapticType::LightImpact);
    Frame(0.05f);
    feedback->GenerateHaptic(HapticType::LightImpact); // 0.05 s later: dropped
    EXPECT_EQ(Pulses(), 1);
    // The gap counts from the last pulse sent: 0.05 + 0.05 = 0.1. Had the dropped request moved
    // it, only 0.05 would have passed and the next pulse would be dropped too.
    Frame(0.05f);
    feedback->GenerateHaptic(HapticType::HeavyImpact); // exactly 0.1 s after the first: sent
    ASSERT_EQ(Pulses(), 2);
    EXPECT_EQ(doubles->haptics.Records()[1].pattern, engine::HapticPattern::HeavyImpact);
    EXPECT_TRUE(doubles->haptics.Records()[1].fallbackToVibration);
}

TEST_F(PlayerFeedbackTest, HapticsOffSendsNothingAndHoldsNoLaterPulseBack) {
    PersistManager* persist = Restart();
    FeedbackManager* feedback = FeedbackManager::Instance();
    Frame(0.2f);
    persist->SetHapticsEnabled(false);
    // Kept to show that a pulse stopped by the switch leaves the gap alone. No frame passes before
    // the success pulse below, so that one gets through only because the failed level did not
    // count.
    const float before = feedback->LastHapticTime();
    feedback->OnLevelFail();
    EXPECT_EQ(Pulses(), 0);
    EXPECT_EQ(feedback->LastHapticTime(), before);
    persist->SetHapticsEnabled(true);
    feedback->OnLevelSuccess();
    ASSERT_EQ(Pulses(), 1);
    EXPECT_EQ(doubles->haptics.Records()[0].pattern, engine::HapticPattern::Success);
}

TEST_F(PlayerFeedbackTest, HandlersSendTheirPatterns) {
    FeedbackManager* feedback = FeedbackManager::Instance();
    const std::pair<void (FeedbackManager::*)(), engine::HapticPattern> cases[] = {
        {&FeedbackManager::OnLevelSuccess, engine::HapticPattern::Success},
        {&FeedbackManager::OnLevelFail, engine::HapticPattern::Failure},
        {&FeedbackManager::OnEnemyTakeDamage, engine::HapticPattern::LightImpact},
        {&FeedbackManager::OnEnemyKill, engine::HapticPattern::MediumImpact},
        {&FeedbackManager::OnPlayerTakeDamage, engine::HapticPattern::MediumImpact},
    };
    for (const auto& [handler, pattern] : cases) {
        // Twice the gap passes before each handler and the old records are cleared, so the single
        // record found belongs to this case.
        Frame(0.2f);
        doubles->haptics.Clear();
        (feedback->*handler)();
        ASSERT_EQ(Pulses(), 1);
        EXPECT_EQ(doubles->haptics.Records()[0].pattern, pattern);
    }
    Frame(0.2f);
    doubles->haptics.Clear();
    // The gap is over and the switch is on, so nothing holds a pulse back here: this handler
    // simply sends none.
    feedback->PlaySound();
    EXPECT_EQ(Pulses(), 0);
}

TEST_F(PlayerFeedbackTest, SoundsAreDroppedInsideTheWindowWhichOnlyAcceptedRequestsMove) {
    SoundManager* sounds = MakeSoundManager(0.2f);
    sounds->PlaySound(0); // within the first window after start: dropped
    EXPECT_EQ(Voices(), 0);
    // Longer than the window of 0.2, so the next request is the first one accepted.
    Frame(0.25f);
    sounds->PlaySound(0);
    EXPECT_EQ(Voices(), 1);
    const float accepted = sounds->LastTime();
    Frame(0.1f);
    sounds->PlaySound(0); // dropped, and the window does not move
    EXPECT_EQ(sounds->LastTime(), accepted);
    // 0.1 + 0.1 = 0.2 since the accepted sound, which just reaches the end of the window. If the
    // dropped request had restarted it, only 0.1 would have passed and the count would stay at 1.
    Frame(0.1f);
    sounds->PlaySound(0);
    EXPECT_EQ(Voices(), 2);
}

// The shared window thins out shots; event sounds keep the gap per clip, so a coin right after a
// shot is heard, a second coin at once is not, and neither moves the shots' window.
TEST_F(PlayerFeedbackTest, EventSoundsKeepTheGapPerClipApartFromTheShots) {
    // By position, index 0 is the shot, 1 the coin and 2 the hit.
    SoundManager* sounds = MakeSoundManager(0.2f, {"shot", "coin", "hit"});
    Frame(0.25f);
    sounds->PlaySound(0);
    EXPECT_EQ(Voices(), 1);
    sounds->PlayEventSound(1); // the coin right after the shot
    EXPECT_EQ(Voices(), 2);
    sounds->PlayEventSound(2); // another kind at the same moment
    EXPECT_EQ(Voices(), 3);
    sounds->PlayEventSound(1); // the same coin again inside its gap: dropped
    sounds->PlaySound(0);      // and the shots' own window still holds
    EXPECT_EQ(Voices(), 3);
    Frame(0.1f);
    sounds->PlayEventSound(1); // still inside the coin's gap
    EXPECT_EQ(Voices(), 3);
    Frame(0.1f);
    sounds->PlayEventSound(1); // the dropped requests did not move its gap
    sounds->PlaySound(0);
    // The coin and the shot were both accepted 0.1 + 0.1 = 0.2 ago, so each is free again: 3 + 2 =
    // 5 voices.
    EXPECT_EQ(Voices(), 5);
}

TEST_F(PlayerFeedbackTest, SoundsOffStillRestartsTheWindow) {
    PersistManager* persist = Restart();
    SoundManager* sounds = MakeSoundManager(0.2f);
    Frame(0.25f);
    persist->SetSoundsEnabled(false);
    // Silent, yet it moves the window. This differs from haptics, where a request made while
    // switched off leaves the last time as it was.
    sounds->PlaySound(0);
    EXPECT_EQ(Voices(), 0);
    persist->SetSoundsEnabled(true);
    Frame(0.1f);
    sounds->PlaySound(0); // right after switching back on: still inside the window
    EXPECT_EQ(Voices(), 0);
}

TEST_F(PlayerFeedbackTest, ABadSoundIndexLogsOnceAndPlaysNothing) {
    // A window of zero never drops a request, so only the index decides what happens here.
    SoundManager* sounds = MakeSoundManager(0.0f);
    engine::LogCapture log;
    // With one clip only index 0 exists: 1 is just past the end, -1 lies below the start and 5 is
    // far outside.
    for (const int index : {1, -1, 5}) {
        Frame(0.1f);
        sounds->PlaySound(index);
        sounds->PlayEventSound(index);
    }
    EXPECT_EQ(Voices(), 0);
    // Three indices with two calls each make six bad requests, and both kinds of call share the
    // single error, so a repeated mistake cannot flood the log.
    EXPECT_EQ(log.CountAt(engine::LogLevel::Error), 1);
}

TEST_F(PlayerFeedbackTest, AFeedbackPlayerFollowsTheHapticsSwitch) {
    PersistManager* persist = Restart();
    engine::FeedbackPlayer player;
    // The player keeps the effect and hands back a reference, so its active state can be read
    // after playing.
    engine::HapticFeedbackEffect& pulse =
        player.Emplace<engine::HapticFeedbackEffect>(engine::HapticPattern::Success);
    persist->SetHapticsEnabled(false);
    PlimsettGame::Managers::FeedbackPlayerExtensions::PlayFeedbacksHapticEnabled(player);
    EXPECT_FALSE(pulse.Active());
    EXPECT_EQ(Pulses(), 0);
    persist->SetHapticsEnabled(true);
    PlimsettGame::Managers::FeedbackPlayerExtensions::PlayFeedbacksHapticEnabled(player);
    EXPECT_EQ(Pulses(), 1);
    // Both calls played the player, though only the second gave a pulse: the switch turns the
    // haptic effect off and does not stop the playback itself.
    EXPECT_EQ(player.PlayCount(), 2);
}

TEST_F(PlayerFeedbackTest, EachLevelEventIsOneLineWithTheLevelNumberShown) {
    // There is no level manager in this test, so the number comes from the settings. It is read at
    // each event, so the change to 5 below shows in the next one.
    doubles->settings.SetInt(AnalyticsManager::DisplayingLevelKey, 4);
    AnalyticsManager* analytics = AnalyticsManager::Instance();
    analytics->OnLevelLoad();
    analytics->OnLevelFail();
    doubles->settings.SetInt(AnalyticsManager::DisplayingLevelKey, 5);
    analytics->OnLevelSuccess();
    const std::vector<engine::AnalyticsEvent>& events = doubles->analytics.Events();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].type, engine::AnalyticsEventType::LevelStarted);
    EXPECT_EQ(events[0].level, 4);
    EXPECT_EQ(events[1].type, engine::AnalyticsEventType::LevelFailed);
    EXPECT_EQ(events[2].type, engine::AnalyticsEventType::LevelCompleted);
    EXPECT_EQ(events[2].level, 5);
}

// The number comes from the level manager that lives now: a replaced one is not asked again (it is
// gone), and without one the stored number is sent.
TEST_F(PlayerFeedbackTest, LevelEventsFollowTheLevelManagerThatLivesNow) {
    // Differs from the 3 and 4 of the two level managers, so a 9 in an event can only be the
    // stored number.
    doubles->settings.SetInt(AnalyticsManager::DisplayingLevelKey, 9);
    AnalyticsManager* analytics = AnalyticsManager::Instance();
    engine::GameObject* first = engine::GameObject::Create("Levels");
    first->AddComponent<ShownLevel>()->number = 3;
    analytics->OnLevelLoad();
    engine::Object::Destroy(first);
    // Lets the destruction take effect, so that the next event finds no level manager.
    Frame(0.0f);
    analytics->OnLevelFail();
    engine::GameObject::Create("Levels again")->AddComponent<ShownLevel>()->number = 4;
    // The analytics manager is the same object throughout and is not told of the new component, so
    // it has to look for the level manager at each event instead of keeping the first one.
    analytics->OnLevelSuccess();
    const std::vector<engine::AnalyticsEvent>& events = doubles->analytics.Events();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].level, 3);
    EXPECT_EQ(events[1].level, 9);
    EXPECT_EQ(events[2].level, 4);
}

} // namespace
