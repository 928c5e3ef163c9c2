#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace {

using engine::GameObject;
using engine::Ref;

// Replacing one batch of objects by the next, as level loads do: the new ones take the freed
// slots (ids stay dense), and references to the destroyed ones never find the newcomers there.
TEST(ObjectRegistryTest, FreedSlotsAreReusedAndOldReferencesStayEmpty) {
    engine::Runtime::Reset();
    std::vector<Ref<GameObject>> earlier;
    std::set<uint32_t> slots;
    for (int round = 0; round < 4; ++round) {
        std::vector<GameObject*> batch;
        for (int i = 0; i < 300; ++i) {
            batch.push_back(GameObject::Create("Batch"));
        }
        for (const Ref<GameObject>& old : earlier) {
            EXPECT_EQ(old.Get(), nullptr);
        }
        earlier.clear();
        for (GameObject* object : batch) {
            ASSERT_EQ(Ref<GameObject>(object).Get(), object);
            slots.insert(object->Id().index);
            slots.insert(object->GetTransform().Id().index);
            earlier.emplace_back(object);
        }
        for (GameObject* object : batch) {
            engine::Object::DestroyImmediate(object);
        }
    }
    // Each round reuses the 600 slots of the one before (a few more for the scene's own objects).
    EXPECT_LT(slots.size(), 700u);
    engine::Runtime::Reset();
}

} // namespace
