/*
 * Checks that a feedback player runs its effects in list order and that its haptics switch reaches
 * only the haptic ones. The fixture installs test doubles before each test, so haptic effects play
 * into a recorder that the tests read back. Callback effects stand beside them to show what ran,
 * and when.
 */
#include "engine/services/FeedbackPlayer.h"
#include "engine/services/CallbackFeedbackEffect.h"
#include "engine/services/HapticFeedbackEffect.h"
#include "engine/services/RecordingHaptics.h"
#include "engine/services/Services.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

class FeedbackPlayerTest : public ::testing::Test {
protected:
    void SetUp() override { haptics = &Services::InstallTestDoubles().haptics; }
    void TearDown() override { Services::Reset(); }

    RecordingHaptics* haptics = nullptr;
};

TEST_F(FeedbackPlayerTest, PlaysEveryEffectInListOrderAsOneUnit) {
    FeedbackPlayer player;
    std::vector<size_t> hapticsSeenBySound;
    player.Emplace<HapticFeedbackEffect>(HapticPattern::Success);
    // Samples the recorder while the list is running. The single 1 expected below means the first
    // haptic had played by then and the third effect had not.
    player.Emplace<CallbackFeedbackEffect>([&] { hapticsSeenBySound.push_back(haptics->Records().size()); });
    player.Emplace<HapticFeedbackEffect>(HapticPattern::HeavyImpact, false);
    // A null effect is dropped, so the count stays at 3.
    player.Add(nullptr);

    player.PlayFeedbacks();
    EXPECT_EQ(player.EffectCount(), 3u);
    EXPECT_EQ(player.PlayCount(), 1);
    EXPECT_EQ(hapticsSeenBySound, std::vector<size_t>{1});
    ASSERT_EQ(haptics->Records().size(), 2u);
    EXPECT_EQ(haptics->Records()[0].pattern, HapticPattern::Success);
    EXPECT_EQ(haptics->Records()[1].pattern, HapticPattern::HeavyImpact);
    EXPECT_FALSE(haptics->Records()[1].fallbackToVibration);
}

TEST_F(FeedbackPlayerTest, SwitchingHapticsOffSilencesOnlyTheHapticEffects) {
    FeedbackPlayer player;
    int sounds = 0;
    player.Emplace<HapticFeedbackEffect>(HapticPattern::LightImpact);
    player.Emplace<CallbackFeedbackEffect>([&] { ++sounds; });
    EXPECT_NE(player.HapticEffect(0), nullptr);
    EXPECT_EQ(player.HapticEffect(1), nullptr);
    EXPECT_EQ(player.HapticEffect(7), nullptr);

    player.SetHapticsActive(false);
    player.PlayFeedbacks();
    EXPECT_FALSE(player.HapticEffect(0)->Active());
    // The total also counts requests that end in silence, so 0 means an inactive effect sends no
    // request.
    EXPECT_EQ(haptics->Counters().Total(), 0);
    EXPECT_EQ(sounds, 1);

    player.SetHapticsActive(true);
    player.PlayFeedbacks();
    EXPECT_EQ(haptics->Counters().Played(HapticPattern::LightImpact), 1);
    EXPECT_EQ(sounds, 2);
}

} // namespace
} // namespace engine
