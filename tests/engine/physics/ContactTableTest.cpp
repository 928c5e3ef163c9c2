/*
 * Runs one random sequence of adds, lookups and removes through a ContactTable and a std::map side
 * by side. Each round checks that the two agree on whether the key is present, and the round
 * number stored in lastStep marks which add touched an entry last. After the rounds, the sizes and
 * the stored steps are compared.
 */
#include "engine/physics/ContactTable.h"

#include <gtest/gtest.h>

#include <map>
#include <random>

namespace engine {

// Random adds and removes against a reference map: every entry stays findable through the
// table's probe chains and the dense array holds exactly the live entries.
TEST(ContactTableTest, StaysConsistentThroughAddsAndRemoves) {
    ContactTable table;
    std::map<uint64_t, uint32_t> reference;
    std::mt19937 random(3);
    std::uniform_int_distribution<uint32_t> slot(0, 300);
    for (int round = 0; round < 20000; ++round) {
        const uint32_t a = slot(random);
        const uint32_t b = slot(random);
        const uint64_t key = ContactTable::MakeKey(
            a, b, round % 3 == 0 ? ContactTable::Kind::Solid : ContactTable::Kind::Trigger);
        if (random() % 3 != 0) {
            bool added = false;
            ContactTable::Contact& contact = table.FindOrAdd(key, a, b, ContactTable::Kind::Trigger, added);
            EXPECT_EQ(added, reference.count(key) == 0);
            contact.lastStep = static_cast<uint32_t>(round);
            reference[key] = static_cast<uint32_t>(round);
        } else if (ContactTable::Contact* found = table.Find(key)) {
            ASSERT_EQ(reference.count(key), 1u);
            // The pointer distance from entry 0 gives the dense index, which relies on the entries
            // lying contiguously. The pointer is not used after the removal.
            table.RemoveAt(static_cast<size_t>(found - &table.At(0)));
            reference.erase(key);
        } else {
            EXPECT_EQ(reference.count(key), 0u);
        }
    }
    // Equal sizes rule out leftover entries, which the loop below would miss because it walks the
    // reference.
    ASSERT_EQ(table.Size(), reference.size());
    for (const auto& [key, step] : reference) {
        const ContactTable::Contact* found = table.Find(key);
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found->lastStep, step);
    }
}

} // namespace engine
