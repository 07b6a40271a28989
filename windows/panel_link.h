#pragma once

#include "engine/keyer.h"
#include "engine/signal_outputs.h"
#include "windows/program.h"

namespace blinkora {

// The control panel as the lamp window's sequencer and outputs see it. Every call is passed on
// to program.Form2 as it is at that moment; while there is no control panel the text is empty
// and every box reads unchecked.
class PanelLink final : public PanelText, public OutputOptions {
public:
    explicit PanelLink(const Program& program) : program_(program) {}

    std::int32_t textLength() const override;
    std::uint8_t codeAt(std::int32_t pos) const override;
    std::string spaceText() const override;
    bool voiceChecked() const override;

    bool clickChecked() const override;
    bool capsLockChecked() const override;
    bool numLockChecked() const override;

private:
    const PanelText* text() const;
    const OutputOptions* options() const;

    const Program& program_;
};

}  // namespace blinkora
