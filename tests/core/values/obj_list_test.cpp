/*
 * Checks a list that owns the objects it holds. Each test item writes its name to a shared record
 * when destroyed, so the record shows which objects were freed and in what order. Remove hands an
 * object back to the caller, while Clear and the list's destructor free what is left.
 */
#include <gtest/gtest.h>

#include <QStringList>

#include "core/values/obj_list.h"

using namespace zel;

namespace {

QStringList g_freed;

struct Item {
    explicit Item(QString name, TZelObjList<Item> *owner = nullptr) : name(std::move(name)), owner(owner) {}
    // Virtual because a Special is deleted through an Item pointer.
    virtual ~Item() {
        g_freed << name;
        // Remove raises for an object the list does not hold, and an exception leaving a
        // destructor ends the program. Delete an item with an owner only while that list holds it.
        if (owner) owner->Remove(this);  // like a table instance leaving its register
    }
    QString name;
    TZelObjList<Item> *owner;
};

struct Special : Item {
    using Item::Item;
};

class ObjList : public ::testing::Test {
protected:
    // The record outlives each test, so it is emptied before the next.
    void SetUp() override { g_freed.clear(); }
};

}  // namespace

TEST_F(ObjList, AddAndRemoveKeepOrderAndIndexes) {
    TZelObjList<Item> list;
    auto *a = new Item("a");
    auto *b = new Special("b");  // another class is appended all the same
    EXPECT_EQ(list.Add(a), 0);
    EXPECT_EQ(list.Add(b), 1);
    EXPECT_EQ(list.Remove(a), 0);
    EXPECT_EQ(list.Count(), 1);
    EXPECT_EQ(list.Items(0), b);
    EXPECT_TRUE(g_freed.isEmpty());  // removing does not free
    EXPECT_THROW(list.Remove(a), ListIndexError);
    EXPECT_THROW(list.Items(1), ListIndexError);
    // Removed above, so the list no longer frees it; b is still the list's to free.
    delete a;
}

TEST_F(ObjList, ClearFreesFromTheFirstAndToleratesSelfRemoval) {
    TZelObjList<Item> list;
    // Items a and c take themselves out while being freed and b does not, so Clear must neither
    // skip an entry nor free one twice.
    list.Add(new Item("a", &list));
    list.Add(new Item("b"));
    list.Add(new Item("c", &list));
    list.Clear();
    EXPECT_EQ(g_freed, QStringList({"a", "b", "c"}));
    EXPECT_EQ(list.Count(), 0);
}

TEST_F(ObjList, AnObjectHeldTwiceIsFreedOnce) {
    {
        TZelObjList<Item> list;
        auto *a = new Item("a");
        list.Add(a);
        list.Add(new Item("b"));
        // The second entry gets its own index. Freeing a must drop both entries, or index 2 would
        // point to a dead object.
        EXPECT_EQ(list.Add(a), 2);
    }  // the list frees what it holds when it goes
    EXPECT_EQ(g_freed, QStringList({"a", "b"}));
}
