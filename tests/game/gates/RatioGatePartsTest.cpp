/*
 * Checks the small parts of a ratio gate apart from the running game: the text of a bonus, the
 * lookup of total and multipliers by damage, and an item that slides and scales with a value. The
 * first two are plain calls on values. The item moves over time, so a test sets its target and
 * reads the position after stepping frames.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "game/gates/AlignmentItem.h"
#include "game/gates/BonusText.h"
#include "game/gates/RatioGateDatabase.h"

#include <gtest/gtest.h>

namespace gatestest {

using Game::Scripts::Gorvane::Gates::AlignmentItem;
using Game::Scripts::Gorvane::Gates::BonusText;
using Game::Scripts::Gorvane::Gates::RatioGateDatabase;
using Game::Scripts::Gorvane::Gates::RatioGateInfo;
using Game::Scripts::Gorvane::Gates::RatioGateType;

TEST(BonusTextTest, SignOnlyAboveZeroAndWholeNumbers) {
    // Values go to the nearest whole number, so 12.4 and 12.6 part ways, and -0.3 must come out as
    // 0 without a minus.
    const std::pair<float, const char*> cases[] = {{0.0f, "0"},   {12.4f, "+12"}, {12.6f, "+13"},
                                                   {-3.0f, "-3"}, {-0.3f, "0"},   {105.0f, "+105"}};
    for (const auto& [value, text] : cases) {
        EXPECT_EQ(BonusText::Format(value), text) << value;
    }
}

TEST(RatioGateDatabaseTest, FirstBandHoldingTheDamageElseTheLast) {
    RatioGateDatabase database;
    database.ratioGateInfos = {
        {{0, 20}, 10, 0.1f, 1.0f}, {{20, 50}, 20, 0.2f, 2.0f}, {{50, 100}, 30, 0.3f, 3.0f}};
    // A shared edge belongs to the upper band: a damage of 20 gives the second band's total. A
    // miss on either side falls to the last band, so -1 gives 30 just as 150 does.
    const std::pair<float, int> cases[] = {{35.0f, 20}, {20.0f, 20}, {0.0f, 10}, {150.0f, 30}, {-1.0f, 30}};
    for (const auto& [damage, total] : cases) {
        EXPECT_EQ(std::get<0>(database.GetRateGateInfo(damage)), total) << damage;
    }
    const auto [total, rate, range] = database.GetRateGateInfo(35.0f);
    EXPECT_EQ(total, 20);
    EXPECT_FLOAT_EQ(rate, 0.2f);
    EXPECT_FLOAT_EQ(range, 2.0f);
}

TEST(RatioGateDatabaseTest, AnEmptyTableGivesAGateThatChangesNothing) {
    engine::Runtime::Reset();
    const engine::LogCapture log;
    RatioGateDatabase database;
    // The total stays at 100 while both multipliers are 0, so a share of it multiplies out to no
    // bonus.
    EXPECT_EQ(database.GetRateGateInfo(5.0f), std::make_tuple(100, 0.0f, 0.0f));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "has no entries"));
    engine::Runtime::Reset();
}

class AlignmentItemTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Runtime::Reset();
        engine::GameObject* object = engine::GameObject::Create("Item");
        item = object->AddComponent<AlignmentItem>();
        item->obj = &object->GetTransform();
    }
    void TearDown() override { engine::Runtime::Reset(); }

    void Settle() {
        for (int i = 0; i < 20; ++i) {
            engine::Runtime::Get().Step(1.0f / 60.0f);
        }
    }

    AlignmentItem* item = nullptr;
};

TEST_F(AlignmentItemTest, PersonalItemSlidesWithinItsSwappedEnds) {
    item->ratioGateType = RatioGateType::Personal;
    // The first end is the larger one here, so the limits can't take it as the minimum. Half of
    // 100 lands at -1, 140 stops at -2 and -20 stops at 0.
    item->range = {0.0f, -2.0f};
    item->Alignment(50.0f, 100);
    Settle();
    EXPECT_FLOAT_EQ(item->obj->LocalPosition().x, -1.0f);
    for (const float beyond : {100.0f, 140.0f}) {
        item->Alignment(beyond, 100);
        Settle();
        EXPECT_FLOAT_EQ(item->obj->LocalPosition().x, -2.0f) << beyond;
    }
    item->Alignment(-20.0f, 100);
    Settle();
    EXPECT_FLOAT_EQ(item->obj->LocalPosition().x, 0.0f);
}

TEST_F(AlignmentItemTest, ScalerGrowsAlongTheRangeAndEqualEndsMeanFullScale) {
    item->range = {1.0f, 3.0f};
    item->scaler = true;
    item->scaleRange = {0.5f, 1.5f};
    // Half the total means half of both spans: x goes to 2 between 1 and 3, the scale to 1 between
    // 0.5 and 1.5.
    item->Alignment(50.0f, 100);
    Settle();
    EXPECT_FLOAT_EQ(item->obj->LocalPosition().x, 2.0f);
    EXPECT_FLOAT_EQ(item->obj->LocalScale().x, 1.0f);
    // No span to divide by: a total of 0 and a range with equal ends both count as full.
    EXPECT_FLOAT_EQ(item->TargetX(5.0f, 0), 3.0f);
    // These ends are equal in distance from 0, not in value. A plain blend would put 1 at three
    // quarters and give 1.25, but the full 1.5 is expected.
    item->range = {-2.0f, 2.0f};
    EXPECT_FLOAT_EQ(item->TargetScale(1.0f), 1.5f);
}

} // namespace gatestest
