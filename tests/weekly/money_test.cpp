/*
 * Checks the conversion between amounts as typed and whole Cents, in both directions. readAmount
 * turns text into cents or refuses it with a reason, and its second argument allows amounts below
 * 0. amountText writes cents with a point and two decimals, in a form readAmount takes back.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "weekly/money.h"

using namespace kegl::weekly;

TEST(Amounts, TypedAsTheSecretaryTypesThem) {
    const struct {
        const char* text;
        bool refund;
        bool ok;
        Cents cents;
    } cases[] = {
        {"15", false, true, 1500},       {"15.00", false, true, 1500},   {"15,00", false, true, 1500},
        {" 15.5 ", false, true, 1550},   {".50", false, true, 50},       {"7.", false, true, 700},
        {"0", false, true, 0},           {"", false, true, 0},           {"   ", false, true, 0},
        {"0.07", false, true, 7},        {"9999.99", false, true, 999999}, {"09999,99", false, true, 999999},
        {"-0", false, true, 0},          {"-2.50", true, true, -250},    {"-9999.99", true, true, -999999},
        {"10000", false, false, 0},      {"9999.991", false, false, 0},  {"99999999999999999999", false, false, 0},
        {"-2.50", false, false, 0},      {"1.234", false, false, 0},     {"1,234.56", false, false, 0},
        {"1..2", false, false, 0},       {"15a", false, false, 0},       {"a15", false, false, 0},
        {"1 5", false, false, 0},        {"+15", false, false, 0},       {"$15", false, false, 0},
        {".", false, false, 0},          {"-", true, false, 0},          {"1e3", false, false, 0},
        {"--5", true, false, 0},
    };
    // An empty field and a refused text both give 0 cents, so only ok tells them apart; a reason
    // is present exactly when ok is false.
    for (const auto& c : cases) {
        const AmountRead r = readAmount(c.text, c.refund);
        EXPECT_EQ(r.ok, c.ok) << '"' << c.text << '"';
        EXPECT_EQ(r.cents, c.cents) << '"' << c.text << '"';
        EXPECT_EQ(r.reason.empty(), c.ok) << '"' << c.text << '"';
    }
}

TEST(Amounts, EachRefusalSaysWhy) {
    EXPECT_EQ(readAmount("15x").reason, "Digits and one decimal mark only");
    EXPECT_EQ(readAmount("1.2.3").reason, "One decimal mark only");
    EXPECT_EQ(readAmount("1.234").reason, "Two decimals at most");
    EXPECT_EQ(readAmount("10000.00").reason, "9999.99 at most");
    EXPECT_EQ(readAmount("-5").reason, "No amount below 0");
    EXPECT_EQ(readAmount(",").reason, "An amount needs a digit");
    // Allowing refunds does not make an amount one: with the same argument, -5 is a refund and 5
    // is not.
    EXPECT_TRUE(readAmount("-5", true).refund());
    EXPECT_FALSE(readAmount("5", true).refund());
}

// The sign is kept even when the whole part is 0, as in -5 cents, -0.05. INT64_MIN has no positive
// counterpart in 64 bits, so simply negating it before splitting off the decimals would overflow.
TEST(Amounts, WrittenWithTwoDecimals) {
    const struct {
        Cents cents;
        const char* text;
    } cases[] = {
        {0, "0.00"}, {7, "0.07"}, {50, "0.50"}, {1500, "15.00"}, {-250, "-2.50"}, {-5, "-0.05"},
        {23460000, "234600.00"}, {INT64_MIN, "-92233720368547758.08"},
    };
    for (const auto& c : cases) EXPECT_EQ(amountText(c.cents), c.text) << c.cents;
    // What is written reads back as it was.
    for (Cents c : {0LL, 1LL, 99LL, 100LL, 12345LL, 999999LL})
        EXPECT_EQ(readAmount(amountText(c)).cents, c) << c;
}
