#pragma once

#include <QValidator>

namespace blinkora {

// Keeps the copy field in lower case as the learner types. With "CpsL LED" checked the lamp
// toggles the Caps Lock light at every mark, so the keys pressed while a mark is lit would
// otherwise come out as capitals scattered through the copy. The check ignores case, and the
// groups are sent in lower case, so nothing the learner meant is lost.
class LowerCaseValidator : public QValidator {
    Q_OBJECT

public:
    using QValidator::QValidator;

    State validate(QString& input, int& pos) const override;
};

}  // namespace blinkora
