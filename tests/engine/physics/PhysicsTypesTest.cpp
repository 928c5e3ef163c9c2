/*
 * Writes collider and body settings through the type registry, as loaded data would arrive, and
 * checks that the simulation obeys them. The fixture registers the physics types, and FieldOf
 * turns a component and a field name into a writable reference. The tests fill in objects created
 * inactive, activate them, step the world and look at where things ended up.
 */
#include "PhysicsScene.h"

#include "engine/data/TypeBuilder.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine::test {

namespace {
class PhysicsTypesTest : public PhysicsTest {
protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        RegisterPhysicsTypes(TypeRegistry::Get());
    }
    // Finds the type by the component's dynamic type and the field by name, then casts its untyped
    // address to V. The cast is valid for an exact type match, hence the cppType check. Writing
    // through the result runs no setter.
    template <typename V>
    static V& FieldOf(Component& component, const char* name) {
        const TypeInfo* type = TypeRegistry::Get().Find(typeid(component));
        EXPECT_NE(type, nullptr);
        const FieldInfo* field = type->FindField(name);
        EXPECT_NE(field, nullptr) << name;
        EXPECT_EQ(field->type->cppType, &typeid(V)) << name;
        return *static_cast<V*>(field->Address(type->InstanceAddress(component)));
    }
};
} // namespace

// Authored values are written before the object first becomes active, as instantiation does.
TEST_F(PhysicsTypesTest, AuthoredFieldsShapeTheColliderAndBody) {
    GameObject* gate = GameObject::Create("gate", nullptr, false);
    auto* box = gate->AddComponent<BoxCollider>();
    FieldOf<bool>(*box, "isTrigger") = true;
    FieldOf<Vector3>(*box, "size") = {4.0f, 2.0f, 0.5f};
    FieldOf<Vector3>(*box, "center") = {0.0f, 1.0f, 0.0f};
    ContactLog* gateLog = Log(gate);

    GameObject* piece = GameObject::Create("piece", nullptr, false);
    piece->GetTransform().SetPosition({1.5f, 5.0f, 0.0f});
    auto* sphere = piece->AddComponent<SphereCollider>();
    FieldOf<float>(*sphere, "radius") = 0.25f;
    auto* body = piece->AddComponent<Rigidbody>();
    FieldOf<float>(*body, "mass") = 3.0f;
    FieldOf<bool>(*body, "isKinematic") = false;
    // With x, z and all rotation frozen, the piece can move along y alone.
    FieldOf<int>(*body, "constraints") = FreezePositionX | FreezePositionZ | FreezeRotation;

    auto* capsule = GameObject::Create("capsule", nullptr, false)->AddComponent<CapsuleCollider>();
    FieldOf<float>(*capsule, "height") = 3.0f;
    FieldOf<int>(*capsule, "direction") = 2;

    // The getters already show the written values while the objects are still inactive.
    EXPECT_TRUE(box->IsTrigger());
    EXPECT_EQ(box->Size(), (Vector3{4.0f, 2.0f, 0.5f}));
    EXPECT_FLOAT_EQ(body->Mass(), 3.0f);
    EXPECT_EQ(body->Constraints(), FreezePositionX | FreezePositionZ | FreezeRotation);
    EXPECT_EQ(capsule->Direction(), 2);

    gate->SetActive(true);
    piece->SetActive(true);
    // Two seconds of free fall cover about 19.6 units, so the piece goes from y 5 to well below
    // -5.
    Step(100);
    // Fell straight down through the gate's raised box (it spans y 0 to 2 around x 1.5).
    EXPECT_NEAR(piece->GetTransform().Position().x, 1.5f, 1e-4f);
    EXPECT_LT(piece->GetTransform().Position().y, -5.0f);
    EXPECT_EQ(gateLog->lines, (std::vector<std::string>{"enter piece", "exit piece"}));
}

TEST_F(PhysicsTypesTest, BadAuthoredSizesAndMassDoNotBreakTheWorld) {
    GameObject* block = GameObject::Create("block", nullptr, false);
    auto* box = block->AddComponent<BoxCollider>();
    FieldOf<Vector3>(*box, "size") = {-1.0f, -1.0f, -1.0f};
    auto* body = block->AddComponent<Rigidbody>();
    FieldOf<float>(*body, "mass") = -2.0f;
    // The ground's top is at -2 + 0.5 = -1.5, so a unit box resting on it has its centre at -1.0.
    Box("ground", {0.0f, -2.0f, 0.0f}, {10.0f, 1.0f, 10.0f}, false);
    block->SetActive(true);
    Step(150);
    // Treated as a unit box with a tiny positive mass: it lands on the ground and stays.
    EXPECT_NEAR(block->GetTransform().Position().y, -1.0f, 0.05f);
}

} // namespace engine::test
