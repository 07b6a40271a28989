/*
 * Answers each panel query from the program's Form2 as it is at the moment of the call, seen
 * through its PanelText or OutputOptions side. A null Form2 gives a length of 0, code 0, an empty
 * space text and false for every box.
 */
#include "windows/panel_link.h"

#include "windows/lantra2_c.h"

namespace blinkora {

// The pointer is read afresh on every call, so a panel created or destroyed later is followed
// without this object being told.
const PanelText* PanelLink::text() const {
    return program_.Form2;
}

const OutputOptions* PanelLink::options() const {
    return program_.Form2;
}

std::int32_t PanelLink::textLength() const {
    const PanelText* panel = text();
    return panel ? panel->textLength() : 0;
}

std::uint8_t PanelLink::codeAt(std::int32_t pos) const {
    const PanelText* panel = text();
    return panel ? panel->codeAt(pos) : 0;
}

std::string PanelLink::spaceText() const {
    const PanelText* panel = text();
    return panel ? panel->spaceText() : std::string();
}

bool PanelLink::voiceChecked() const {
    const PanelText* panel = text();
    return panel && panel->voiceChecked();
}

bool PanelLink::clickChecked() const {
    const OutputOptions* boxes = options();
    return boxes && boxes->clickChecked();
}

bool PanelLink::capsLockChecked() const {
    const OutputOptions* boxes = options();
    return boxes && boxes->capsLockChecked();
}

bool PanelLink::numLockChecked() const {
    const OutputOptions* boxes = options();
    return boxes && boxes->numLockChecked();
}

}  // namespace blinkora
