/*
 * Tests parseInteger: leading whitespace and control bytes, an optional sign, then decimal digits
 * or hexadecimal after $, x, X, 0x or 0X. Every other text throws Error quoting that text.
 */
#include "engine/text/integer_parse.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "engine/text/errors.h"

namespace blinkora {
namespace {

// Hexadecimal reads up to 32 bits as two's complement: $FFFFFFFF is -1, and a minus sign negates
// the bits, so -$FFFFFFFF is 1 and -$80000000 stays INT_MIN. Leading zeros do not count toward the
// size.
TEST(ParseInteger, AcceptsDecimalAndHexadecimal) {
    const struct {
        const char* text;
        int value;
    } cases[] = {
        {"6", 6},
        {" 6", 6},
        {"\t\r\n 6", 6},
        {"-6", -6},
        {"+6", 6},
        {"07", 7},
        {"-0", 0},
        {"$A", 10},
        {"$a", 10},
        {"x1f", 31},
        {"X1F", 31},
        {"0x10", 16},
        {"0X10", 16},
        {"-$A", -10},
        {" +x10", 16},
        {"2147483647", INT_MAX},
        {"-2147483648", INT_MIN},
        {"$7FFFFFFF", INT_MAX},
        {"$FFFFFFFF", -1},
        {"$80000000", INT_MIN},
        {"-$80000000", INT_MIN},
        {"-$FFFFFFFF", 1},
        {"$000000000A", 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("text \"") + c.text + "\"");
        EXPECT_EQ(parseInteger(c.text), c.value);
    }
}

// Trailing whitespace, a sign or prefix without digits, two signs, a sign after the prefix, an
// exponent and any value outside the int or 32-bit range are all rejected.
TEST(ParseInteger, RejectsEverythingElseQuotingTheText) {
    const char* const cases[] = {
        "",
        " ",
        "$",
        "x",
        "0x",
        "-",
        "+",
        "6 ",
        "6\t",
        "a",
        "6a",
        "--6",
        "+-6",
        "- 6",
        "$G",
        "0x-1",
        "1e3",
        "six",
        "2147483648",
        "+2147483648",
        "-2147483649",
        "99999999999999999999999",
        "$100000000",
        "-$100000000",
    };
    for (const char* text : cases) {
        SCOPED_TRACE(std::string("text \"") + text + "\"");
        try {
            const int value = parseInteger(text);
            ADD_FAILURE() << "accepted as " << value;
        } catch (const Error& error) {
            EXPECT_EQ(std::string(error.what()),
                      std::string("'") + text + "' is not a valid integer value");
        }
    }
}

}  // namespace
}  // namespace blinkora
