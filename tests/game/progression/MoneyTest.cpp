/*
 * Pins down the wallet arithmetic: which amounts are ignored, and which of the two ways of taking
 * money may go below zero.
 */
#include <gtest/gtest.h>

#include "game/progression/Money.h"

namespace Client {
namespace {

TEST(MoneyTest, AddAndTakeIgnoreZeroAndNegativeAmounts) {
    Money money(5);
    for (int amount : {0, -3}) {
        money.Add(amount);
        money.Take(amount);
        EXPECT_EQ(money.amount(), 5);
    }
    money.Add(4);
    EXPECT_EQ(money.amount(), 9);
    EXPECT_TRUE(Money().IsZero());
}

TEST(MoneyTest, TakeMayOverdrawButTakeIfIsSuficesDoesNot) {
    Money checked(10);
    EXPECT_FALSE(checked.IsSufices(30));
    EXPECT_FALSE(checked.TakeIfIsSufices(30));
    EXPECT_EQ(checked.amount(), 10);
    // The limit is inclusive: a cost equal to the balance is accepted and leaves exactly zero.
    EXPECT_TRUE(checked.TakeIfIsSufices(10));
    EXPECT_TRUE(checked.IsZero());

    Money unchecked(10);
    // Take does no balance check, so 10 - 30 is kept as a debt.
    unchecked.Take(30);
    EXPECT_EQ(unchecked.amount(), -20);
    // A negative cost passes the test but takes nothing.
    EXPECT_TRUE(unchecked.TakeIfIsSufices(-25));
    EXPECT_EQ(unchecked.amount(), -20);
}

}  // namespace
}  // namespace Client
