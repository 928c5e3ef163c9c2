/*
 * Checks that the camera components can be authored by field name through the type registry.
 * Values are written straight into the registered fields and read back through the components'
 * getters, which proves that each name used leads to the right member. Enumerations, records and
 * operations are looked up by name as well, and one test follows an extreme authored value through
 * a frame to the real camera.
 */
#include "CameraTestScene.h"

#include "engine/camera/CameraTypes.h"
#include "engine/data/TypeBuilder.h"

#include <cmath>
#include <cstdint>

namespace {

using camera_test::CameraScene;
using engine::Vector3;

class CameraTypesTest : public CameraScene {
protected:
    // Registers before each test, so each one works when run alone or in any order.
    void SetUp() override {
        CameraScene::SetUp();
        engine::RegisterCameraTypes(engine::TypeRegistry::Get());
    }
    // Returns a writable reference to the named field, found from the component's run-time type.
    // It writes past the setters, so no clamping happens at this point. The name must be
    // registered, as the pointers are used right after the checks; those are EXPECT because
    // gtest's ASSERT macros need a function returning void.
    template <typename V>
    static V& FieldOf(engine::Component& component, const char* name) {
        const engine::TypeInfo* type = engine::TypeRegistry::Get().Find(typeid(component));
        EXPECT_NE(type, nullptr);
        const engine::FieldInfo* field = type->FindField(name);
        EXPECT_NE(field, nullptr) << name;
        // The type must match exactly, since the cast below reinterprets the raw address as V.
        EXPECT_EQ(field->type->cppType, &typeid(V)) << name;
        return *static_cast<V*>(field->Address(type->InstanceAddress(component)));
    }
};

TEST_F(CameraTypesTest, AuthoredFieldsReachTheComponents) {
    engine::Transform& squad = Target("Squad", Vector3::Zero());
    engine::VirtualCamera& camera = Virtual("Runner", Vector3::Zero());
    FieldOf<int>(camera, "priority") = 42;
    FieldOf<engine::Ref<engine::Transform>>(camera, "follow") = squad;
    FieldOf<Vector3>(camera, "followOffset") = {1.0f, 2.0f, 3.0f};
    FieldOf<engine::CameraFollowBinding>(camera, "followBinding") = engine::CameraFollowBinding::WorldSpace;
    FieldOf<float>(camera, "noiseAmplitudeGain") = 0.5f;
    FieldOf<engine::NoiseProfile>(camera, "noise").rotation[2].frequency = 9.0f;
    EXPECT_EQ(camera.Priority(), 42);
    EXPECT_EQ(camera.Follow().Get(), &squad);
    EXPECT_EQ(camera.FollowOffset(), (Vector3{1.0f, 2.0f, 3.0f}));
    EXPECT_EQ(camera.FollowBinding(), engine::CameraFollowBinding::WorldSpace);
    EXPECT_FLOAT_EQ(camera.NoiseAmplitudeGain(), 0.5f);
    EXPECT_FLOAT_EQ(camera.Noise().rotation[2].frequency, 9.0f);

    engine::CameraBrain& brain = Brain();
    FieldOf<float>(brain, "defaultBlendTime") = 0.75f;
    FieldOf<engine::CameraBlendEase>(brain, "blendEase") = engine::CameraBlendEase::EaseOut;
    EXPECT_FLOAT_EQ(brain.DefaultBlendTime(), 0.75f);
    EXPECT_EQ(brain.BlendEase(), engine::CameraBlendEase::EaseOut);

    engine::Camera& real = *brain.GetGameObject().GetComponent<engine::Camera>();
    FieldOf<float>(real, "nearClipPlane") = 0.1f;
    EXPECT_FLOAT_EQ(real.NearClipPlane(), 0.1f);
}

TEST_F(CameraTypesTest, EnumerationsAndRecordsAreNamedForAuthoring) {
    engine::TypeRegistry& types = engine::TypeRegistry::Get();
    ASSERT_NE(types.Find("NoiseChannel"), nullptr);
    ASSERT_NE(types.Find("NoiseProfile"), nullptr);
    const engine::EnumInfo* ease = types.FindEnum(typeid(engine::CameraBlendEase));
    ASSERT_NE(ease, nullptr);
    // Starts at a value that the lookup has to replace before the comparison below can pass.
    int64_t value = -1;
    EXPECT_TRUE(ease->ValueOf("EaseInOut", value));
    EXPECT_EQ(value, static_cast<int64_t>(engine::CameraBlendEase::EaseInOut));
    const engine::EnumInfo* binding = types.FindEnum(typeid(engine::CameraFollowBinding));
    ASSERT_NE(binding, nullptr);
    EXPECT_TRUE(binding->ValueOf("LockToTargetWithWorldUp", value));
    EXPECT_TRUE(types.Find("VirtualCamera")->HasOperation("SetPriority"));
}

TEST_F(CameraTypesTest, AnAuthoredFieldOfViewOutsideTheUsableRangeIsHeldInsideIt) {
    engine::CameraBrain& brain = Brain();
    engine::VirtualCamera& camera = Virtual("Runner", Vector3::Zero());
    // Writing the field skips the limit in SetFieldOfView, so the 0 is still there when the frame
    // runs and has to be raised to 1 on its way to the real camera.
    FieldOf<float>(camera, "fieldOfView") = 0.0f;
    Frame();
    const engine::Camera& real = *brain.GetGameObject().GetComponent<engine::Camera>();
    EXPECT_FLOAT_EQ(real.FieldOfView(), 1.0f);
    // Perspective scales height by 1 / tan(fov / 2), which has no finite value at 0 degrees.
    EXPECT_TRUE(std::isfinite(real.WorldToScreenPoint({0.0f, 1.0f, 5.0f}).y));
}

} // namespace
