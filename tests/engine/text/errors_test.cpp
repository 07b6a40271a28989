/*
 * Tests divide's integer division, which truncates toward zero, and the two errors it throws, then
 * errorBoxText's rule for when a message gets a closing full stop.
 */
#include "engine/text/errors.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace blinkora {
namespace {

// Quotients round toward zero, as C++ integer division does: -7 div 2 gives -3, not -4. INT_MAX
// div -1 and INT_MIN div 1 still fit in an int.
TEST(Divide, TruncatesTowardZero) {
    const struct {
        int dividend;
        int divisor;
        int quotient;
    } cases[] = {
        {710, 6, 118}, {1600, 6, 266}, {1200, 6, 200},        {710, 99, 7},
        {0, 5, 0},     {7, -2, -3},    {-7, 2, -3},           {-7, -2, 3},
        {1, 2, 0},     {-1, 2, 0},     {INT_MIN, 1, INT_MIN}, {INT_MAX, -1, -INT_MAX},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.dividend) + " div " + std::to_string(c.divisor));
        EXPECT_EQ(divide(c.dividend, c.divisor), c.quotient);
    }
}

// A row fails through ADD_FAILURE, with the value, if divide returns instead of throwing. INT_MIN
// div -1 would be 2^31, one past INT_MAX.
TEST(Divide, ThrowsWhenTheQuotientDoesNotExist) {
    const struct {
        int dividend;
        int divisor;
        const char* message;
    } cases[] = {
        {710, 0, "Division by zero"},
        {0, 0, "Division by zero"},
        {INT_MIN, -1, "Integer overflow"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.dividend) + " div " + std::to_string(c.divisor));
        try {
            const int quotient = divide(c.dividend, c.divisor);
            ADD_FAILURE() << "returned " << quotient;
        } catch (const Error& error) {
            EXPECT_STREQ(error.what(), c.message);
        }
    }
}

// The stop is added only when the last byte sorts after '.': a slash, a digit, a letter, and byte
// 0xE9, which the test needs sorted above it. A quotation mark, an apostrophe and a hyphen sort
// before the stop and get none.
TEST(ErrorBoxText, AddsAFullStopAfterCharactersSortingAfterIt) {
    const struct {
        const char* name;
        std::string message;
        std::string shown;
    } cases[] = {
        {"letter", "Division by zero", "Division by zero."},
        {"conversion error", "'6 ' is not a valid integer value",
         "'6 ' is not a valid integer value."},
        {"slash sorts after the full stop", "a/", "a/."},
        {"digit", "port 1001", "port 1001."},
        {"Windows-1252 letter above 0x7F", "caf\xE9", "caf\xE9."},
        {"quotation mark", "said \"no\"", "said \"no\""},
        {"apostrophe", "'x'", "'x'"},
        {"hyphen", "a-", "a-"},
        {"already a full stop", "Failed.", "Failed."},
        {"empty", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(errorBoxText(c.message), c.shown);
    }
}

}  // namespace
}  // namespace blinkora
