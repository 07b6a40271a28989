#pragma once

#include <QLabel>
#include <string>

namespace blinkora {

// Shows on `note` why the practice store cannot keep what it is given ("Progress is not being
// saved: <problem>", also its accessible description), or hides it while problem is empty. The
// practice windows say it in the same words.
void showStoreProblem(QLabel& note, const std::string& problem);

}  // namespace blinkora
