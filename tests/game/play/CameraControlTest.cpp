/*
 * Checks camera switching, camera shake and saved camera offsets on a small scene with one real
 * camera and two virtual ones. A switch raises the chosen virtual camera above the earlier ones,
 * points it at the target and sets the brain's blend time; the brain then picks the active camera
 * as frames run. Shake writes noise gains on its own virtual camera and lets them fade with time.
 * Offsets go through SaveData into the save store.
 */
#include "tests/game/levels/LevelFixture.h"

#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Transform.h"
#include "engine/storage/SaveStore.h"
#include "game/play/CameraControl.h"
#include "game/play/CameraShake.h"
#include "game/play/SaveData.h"

namespace leveltest {

using Game::Scripts::Play::CameraControl;
using Game::Scripts::Play::CameraShake;
using Game::Scripts::Play::CameraStat;
using Game::Scripts::Play::SaveData;

class CameraControlTest : public LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        engine::GameObject* real = engine::GameObject::Create("Main Camera");
        real->AddComponent<engine::Camera>();
        brain = real->AddComponent<engine::CameraBrain>();
        // The holder is created inactive so that the brain, duration and camera list are in place
        // before the control wakes up.
        engine::GameObject* holder = engine::GameObject::Create("CameraControl", nullptr, false);
        control = holder->AddComponent<CameraControl>();
        control->brain = brain;
        control->transitionDuration = 1.5f;
        for (const auto type : {CameraControl::Type::Start, CameraControl::Type::Runner}) {
            auto* virtualCamera = engine::GameObject::Create("Cam")->AddComponent<engine::VirtualCamera>();
            control->cameraStats.push_back({type, virtualCamera});
        }
        holder->SetActive(true);
        target = &engine::GameObject::Create("Target")->GetTransform();
    }
    // Index 0 is the Start camera and index 1 the Runner camera, in the order SetUp adds them.
    engine::VirtualCamera* Cam(size_t index) { return control->cameraStats[index].virtualCam.Get(); }

    engine::CameraBrain* brain = nullptr;
    CameraControl* control = nullptr;
    engine::Transform* target = nullptr;
};

// The priority counter is shared by all the cameras: the first switch gives 11, the next 12, and
// switching to the same camera again gives 13. The newest switch therefore always outranks the
// rest without lowering them.
TEST_F(CameraControlTest, EverySwitchRaisesThePriorityAndRetargets) {
    control->ChangeCamera(CameraControl::Type::Start, false, target);
    EXPECT_EQ(Cam(0)->Priority(), 11);
    EXPECT_EQ(Cam(0)->Follow().Get(), target);
    EXPECT_EQ(Cam(0)->LookAt().Get(), target);
    // Without a transition the blend time is zero, which makes the switch a cut; with one it is
    // transitionDuration.
    EXPECT_FLOAT_EQ(brain->DefaultBlendTime(), 0.0f);
    control->ChangeCamera(CameraControl::Type::Runner, true, target);
    EXPECT_EQ(Cam(1)->Priority(), 12);
    EXPECT_FLOAT_EQ(brain->DefaultBlendTime(), 1.5f);
    control->ChangeCamera(CameraControl::Type::Runner, true, target);
    EXPECT_EQ(Cam(1)->Priority(), 13);
    EXPECT_EQ(Cam(0)->Priority(), 11); // never lowered
}

TEST_F(CameraControlTest, ACutDuringABlendCutsAndAMissingTypeIsLogged) {
    control->ChangeCamera(CameraControl::Type::Start, false, target);
    // The brain needs a frame to take up the first camera, otherwise there would be nothing to
    // blend from.
    Frame();
    control->ChangeCamera(CameraControl::Type::Runner, true, target);
    Frame();
    Frame();
    EXPECT_TRUE(brain->IsBlending());
    control->ChangeCamera(CameraControl::Type::Start, false, target);
    Frame();
    EXPECT_FALSE(brain->IsBlending());
    EXPECT_EQ(brain->ActiveVirtualCamera(), Cam(0));

    // SetUp adds no LevelEnd camera. The failed switch logs an error and leaves the counter at 13,
    // where the three successful ones brought it.
    engine::LogCapture log;
    control->ChangeCamera(CameraControl::Type::LevelEnd, true, target);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Camera Type: None"));
    EXPECT_EQ(control->Priority(), 13);
}

TEST_F(CameraControlTest, ShakeDecaysLinearlyAndTimeZeroShakesUntilTheNext) {
    engine::GameObject* shaken = engine::GameObject::Create("Shaken", nullptr, false);
    auto* camera = shaken->AddComponent<engine::VirtualCamera>();
    auto* shake = shaken->AddComponent<CameraShake>();
    shaken->SetActive(true);
    // The arguments are frequency, amplitude and seconds. Both gains fall in a straight line:
    // after 30 frames, half of the one second, amplitude 4 is about 2 and frequency 2 about 1.
    shake->ShakeCamera(2.0f, 4.0f, 1.0f);
    EXPECT_FLOAT_EQ(camera->NoiseAmplitudeGain(), 4.0f);
    for (int i = 0; i < 30; ++i) {
        Frame();
    }
    EXPECT_NEAR(camera->NoiseAmplitudeGain(), 2.0f, 0.1f);
    EXPECT_NEAR(camera->NoiseFrequencyGain(), 1.0f, 0.05f);
    // Now 70 frames have run, past the end of the shake, so both gains must be exactly zero and
    // not negative.
    for (int i = 0; i < 40; ++i) {
        Frame();
    }
    EXPECT_FLOAT_EQ(camera->NoiseAmplitudeGain(), 0.0f);
    EXPECT_FLOAT_EQ(camera->NoiseFrequencyGain(), 0.0f);

    // A duration of zero means no decay, so the amplitude is still the full 3 after half a second.
    shake->ShakeCamera(1.0f, 3.0f, 0.0f);
    for (int i = 0; i < 30; ++i) {
        Frame();
    }
    EXPECT_FLOAT_EQ(camera->NoiseAmplitudeGain(), 3.0f);
}

TEST_F(CameraControlTest, CameraOffsetsPersistPerCameraName) {
    SaveData* save = SaveData::Instance();
    EXPECT_EQ(save->GetCameraOffset("Runner Cam"), engine::Vector3());
    save->SetCameraOffset("Runner Cam", {0, 7, -9});
    EXPECT_EQ(save->GetCameraOffset("Runner Cam"), engine::Vector3(0, 7, -9));
    // The camera name itself is the key in the store, so renaming a camera loses its saved offset.
    EXPECT_EQ(doubles->saves.GetVector3("Runner Cam"), engine::Vector3(0, 7, -9));
}

} // namespace leveltest
