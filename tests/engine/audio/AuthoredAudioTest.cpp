/*
 * Feeds JSON text to the resource store and checks what arrives in the audio system, from mixer
 * groups to a playing source. The fixture resets the engine, registers the audio types and points
 * the clip library at the content folder before a test reads anything. The broken layout is
 * instead built in memory and applied to a local mixer, so its problems can be counted.
 */
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixerLayout.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/AudioTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/data/ResourceStore.h"
#include "engine/data/TypeRegistry.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using engine::AudioSystem;
using engine::ResourceStore;
using engine::Runtime;

class AuthoredAudioTest : public ::testing::Test {
protected:
    // Registration comes after the reset and before any JSON is added, since the store has to turn
    // names such as "AudioMixerLayout" into types.
    void SetUp() override {
        Runtime::Reset();
        engine::RegisterAudioTypes(engine::TypeRegistry::Get());
        AudioSystem::Get().Clips().SetDirectory(std::string(GORVANE_SOURCE_DIR) + "/content/audio");
    }
    void TearDown() override { Runtime::Reset(); }
};

TEST_F(AuthoredAudioTest, AMixerLayoutSetsUpGroupsAndParameters) {
    ResourceStore& store = ResourceStore::Get();
    store.AddText("GameMixer", R"({ "type": "AudioMixerLayout", "fields": {
        "groups": [ { "name": "Sfx", "volume": -6 }, { "name": "Ui", "parent": "Sfx" } ],
        "exposedParameters": [ { "name": "SfxVolume", "group": "Sfx" }, { "name": "UiVolume", "group": "Ui" } ] } })");
    // The test never applies the layout itself, so adding or finding the resource must already
    // have changed the shared mixer.
    ASSERT_NE(store.Find<engine::AudioMixerLayout>("GameMixer"), nullptr);
    engine::AudioMixer& mixer = AudioSystem::Get().Mixer();
    const int ui = mixer.FindGroup("Ui");
    ASSERT_GT(ui, 0);
    EXPECT_EQ(mixer.GroupName(mixer.GroupParent(ui)), "Sfx");
    float volume = 0.0f;
    ASSERT_TRUE(mixer.GetFloat("SfxVolume", volume));
    EXPECT_EQ(volume, -6.0f);
    EXPECT_TRUE(mixer.SetFloat("UiVolume", -6.0206f));
    // Gains multiply down the parent chain: -6.0206 dB on Ui is 0.5 and -6 dB on Sfx is about
    // 0.501, giving roughly 0.2506.
    EXPECT_NEAR(mixer.Gain(ui), 0.25f, 1e-3f);
}

TEST_F(AuthoredAudioTest, ALayoutWithBrokenNamesSaysWhatIsWrong) {
    engine::LogCapture log;
    engine::AudioMixerLayout layout;
    layout.SetName("GameMixer");
    // Two bad groups give three problems: Music is dropped for its unknown parent, so the
    // parameter naming Music then fails as well.
    layout.groups = {{"Music", "Nowhere", 0.0f}, {"", "Master", 0.0f}};
    layout.exposedParameters = {{"MusicVolume", "Music"}};
    engine::AudioMixer mixer;
    const auto problems = layout.ApplyTo(mixer);
    ASSERT_EQ(problems.size(), 3u);
    EXPECT_NE(problems[0].find("unknown parent 'Nowhere'"), std::string::npos);
    EXPECT_NE(problems[2].find("unknown group 'Music'"), std::string::npos);
    EXPECT_EQ(log.CountAt(engine::LogLevel::Error), 3);
    // The one group left is the mixer's own, so neither bad group was added halfway.
    EXPECT_EQ(mixer.GroupCount(), 1);
}

TEST_F(AuthoredAudioTest, AnAuthoredSourcePlaysItsNamedClip) {
    ResourceStore& store = ResourceStore::Get();
    ASSERT_TRUE(store.AddSceneText("Speakers", R"({ "type": "Scene", "objects": [
        { "name": "Music", "components": [
            { "type": "AudioSource", "fields": { "clip": "success", "loop": true, "playOnAwake": true,
                                                 "volume": 0.5 } } ] } ] })"));
    ASSERT_TRUE(store.BuildScene("Speakers"));
    const auto* source = engine::GameObject::Find("Music")->GetComponent<engine::AudioSource>();
    ASSERT_NE(source->clip, nullptr);
    EXPECT_EQ(source->clip->Name(), "success");
    // No frame has run since BuildScene, so playOnAwake has to start the sound while the scene is
    // being built.
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_EQ(source->Volume(), 0.5f);
}

} // namespace
