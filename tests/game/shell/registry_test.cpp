/*
 * Checks that IdRegistry hands out rising ids that are not used again before a Clear and refuses
 * an entry whose id is taken, and that ListItemData turns its id into a default name. Things opens
 * the registry's protected members so the tests can add entries and set nextId directly.
 */
#include "game/shell/IdRegistry.h"
#include "game/shell/ListItemData.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>

namespace lingtai {
namespace {

struct Thing : ListItemData {
    explicit Thing(int v) : value(v) {}
    int value;
};

// The derived registries reach the protected members; so does this one.
struct Things : IdRegistry<Thing> {
    using IdRegistry::Add;
    using IdRegistry::Clear;
    using IdRegistry::items;
    using IdRegistry::nextId;
    using IdRegistry::Remove;
    using IdRegistry::SkipId;
    bool Make(int v) { return Add(std::make_shared<Thing>(v)); }
};

TEST(IdRegistryTest, IdsAreHandedOutInOrderAndNeverReused) {
    Things r;
    ASSERT_TRUE(r.Make(10));
    ASSERT_TRUE(r.Make(11));
    EXPECT_EQ(r.Get(0)->value, 10);
    EXPECT_EQ(r.Get(1)->value, 11);
    // Removing the newest entry does not give its id back: nextId stays 2, so the next entry gets
    // 2 and not 1.
    r.Remove(1);
    r.Remove(42);  // absent: nothing happens
    EXPECT_EQ(r.Get(1), nullptr);
    ASSERT_TRUE(r.Make(12));
    EXPECT_EQ(r.Get(2)->value, 12);
    EXPECT_EQ(r.nextId, 3);
    EXPECT_EQ(r.items.size(), 2u);
}

TEST(IdRegistryTest, SkipIdThenAdd) {
    Things r;
    r.SkipId();
    ASSERT_TRUE(r.Make(5));
    EXPECT_EQ(r.Get(0), nullptr);
    EXPECT_EQ(r.Get(1)->value, 5);
    EXPECT_EQ(r.nextId, 2);
}

TEST(IdRegistryTest, ClearStartsOver) {
    Things r;
    for (int i = 0; i < 4; ++i) ASSERT_TRUE(r.Make(i));
    r.Clear();
    for (int id = 0; id < 4; ++id) EXPECT_EQ(r.Get(id), nullptr);
    ASSERT_TRUE(r.Make(9));
    // Clear also takes nextId back to 0.
    EXPECT_EQ(r.Get(0)->value, 9);
}

TEST(IdRegistryTest, AddRefusesATakenIdAndKeepsTheEntry) {
    Things r;
    ASSERT_TRUE(r.Make(1));
    r.nextId = 0;  // as a damaged save could leave it
    // The refusal leaves nextId at 0 and keeps value 1 under that id.
    EXPECT_FALSE(r.Make(2));
    EXPECT_EQ(r.Get(0)->value, 1);
    EXPECT_EQ(r.nextId, 0);
    EXPECT_FALSE(r.Add(nullptr));
    EXPECT_EQ(r.items.size(), 1u);
}

TEST(ListItemDataTest, BaseNameIsTheDecimalId) {
    struct Case {
        int64_t id;
        const char* name;
    };
    // LLONG_MIN has no positive counterpart, so a conversion that negated the id first would fail
    // on it.
    for (const Case& c : {Case{-5, "-5"}, Case{0, "0"}, Case{1234567890123LL, "1234567890123"},
                          Case{LLONG_MIN, "-9223372036854775808"}}) {
        ListItemData item;
        item.SetId(c.id);
        EXPECT_EQ(item.GetName(), c.name);
    }
    ListItemData fresh;
    EXPECT_FALSE(fresh.IsSelected() || fresh.IsPersisted());
    EXPECT_EQ(fresh.GetSelectOrder(), 0);
}

}  // namespace
}  // namespace lingtai
