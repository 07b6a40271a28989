#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace blinkora {

// The one error type of the program. Its what() is the text the user sees in the error box
// (before errorBoxText adds its full stop). Handlers let it propagate to the guard at the
// event boundary; nothing else catches it.
class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The text shown in the error box for an error message: a full stop is appended when the
// message's last character sorts after '.' (so "Division by zero" gains one, while a message
// ending in a quotation mark or a full stop does not). An empty message stays empty.
std::string errorBoxText(std::string_view message);

// Integer division truncating toward zero. Throws Error("Division by zero") when divisor is 0,
// and Error("Integer overflow") for INT_MIN div -1, whose quotient does not fit.
int divide(int dividend, int divisor);

}  // namespace blinkora
