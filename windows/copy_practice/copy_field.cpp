#include "windows/copy_practice/copy_field.h"

namespace blinkora {

QValidator::State LowerCaseValidator::validate(QString& input, int&) const {
    // Lower-casing keeps the length, so the cursor stays where it was.
    QString lower = input.toLower();
    if (lower.size() == input.size()) {
        input = std::move(lower);
    }
    return Acceptable;
}

}  // namespace blinkora
