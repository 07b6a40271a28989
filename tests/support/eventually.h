#pragma once

// GoogleTest assertions that serve the event loop until a condition holds. QtTest's QTRY_*
// macros report a failure to QtTest, which a GoogleTest program never reads: there they only
// return from the test, which then passes. The limit (milliseconds of real time) only bounds a
// hang; it is never what the test measures.

#include <gtest/gtest.h>

#include <QTest>

#define ASSERT_EVENTUALLY(condition, limitMs)                                           \
    ASSERT_TRUE(QTest::qWaitFor([&] { return static_cast<bool>(condition); }, limitMs)) \
        << "still false after " << (limitMs) << " ms: " #condition

#define ASSERT_EVENTUALLY_EQ(actual, expected, limitMs)                         \
    do {                                                                        \
        (void)QTest::qWaitFor([&] { return (actual) == (expected); }, limitMs); \
        ASSERT_EQ(actual, expected) << "after up to " << (limitMs) << " ms";    \
    } while (false)
