#pragma once

#include <QMainWindow>
#include <cstdint>
#include <functional>

#include "engine/keying/keyer.h"
#include "engine/keying/keying_session.h"
#include "windows/lamp_view.h"

class QAction;
class QLabel;

namespace blinkora {

class LampShape;

// The lamp window, the program's main window. It draws the lamp and the letter the keying
// session plays (the entry attaches it as the session's lamp and letter display), guards the
// session's ticks with the error box, and opens the other two windows from its menu. Creating
// it runs FormCreate (the initial keying state).
class TForm1 : public QMainWindow, public LampView, public LetterDisplay {
    Q_OBJECT

public:
    // session must outlive the window.
    explicit TForm1(KeyingSession& session, QWidget* parent = nullptr);
    ~TForm1() override;

    // The windows "Control " and "Network" show; either may be null (the item does nothing).
    void setMenuWindows(QWidget* controlPanel, QWidget* networkWindow);
    // The windows the "Practice" menu's items bring forward; any may be null.
    void setPracticeWindows(QWidget* copyPractice, QWidget* keyPractice, QWidget* readLight);
    // The window the "Progress" item brings forward; may be null.
    void setProgressWindow(QWidget* progress);
    // Gives a window that is made when it is first wanted: called each time its item is chosen
    // (inside the error guard), it returns the same window every time, which the caller owns and
    // keeps alive with this window, or null (the item does nothing).
    using WindowMaker = std::function<QWidget*()>;
    // The "Read light" item's window through a maker, so that a start that never reads light
    // does not pay for what that window loads.
    void setReadLightWindow(WindowMaker maker);

    LampShape* Shape1 = nullptr;  // the lamp, 40 x 40 at 34, 26 of the client area
    QLabel* Label1 = nullptr;     // the letter display, hidden until "Show letter" is checked

    QAction* Input1 = nullptr;  // "Control "
    QAction* ools1 = nullptr;   // "Network"
    QAction* Help1 = nullptr;   // "Help" (its sub-menu)
    QAction* SupportedCharacters1 = nullptr;
    QAction* omBlinkora1 = nullptr;
    // "Practice", to the right of "Help", and its items (Ctrl+Shift+C, K, R and P from any
    // window).
    QAction* practiceMenu = nullptr;
    QAction* copyPracticeItem = nullptr;
    QAction* keyPracticeItem = nullptr;
    QAction* readLightItem = nullptr;
    QAction* progressItem = nullptr;

    // LampSurface: both repaint before returning, so that every lamp change reaches the
    // screen even when the interface thread blocks right after it (speech, word pause).
    void setLampFill(Rgb colour, FillStyle style) override;
    void setBackground(Rgb colour) override;
    // The client area's background colour.
    Rgb background() const;

    // LampView
    Rgb lampFillColour() const override;
    FillStyle lampFillStyle() const override;
    void showLamp(int pixels) override;
    void hideLamp() override;
    void setLetterVisible(bool visible) override;
    QRect windowFrame() const override;

    // LetterDisplay: Label1's caption becomes the character of a Windows-1252 code; control
    // codes (code 0 and the line breaks among them) give an empty caption.
    void showLetter(std::uint8_t code) override;

    // Handlers; each runs through the error guard.
    void FormCreate();
    void Input1Click();
    void ools1Click();
    void SupportedCharacters1Click();
    void omBlinkora1Click();
    // Shows a practice window, or brings it forward when it is already open.
    void showPracticeWindow(QWidget* window);

protected:
    // Closing the lamp window ends the program, whatever other window is still open.
    void closeEvent(QCloseEvent* event) override;

private:
    void createWidgets();
    void createMenu();
    void createPracticeMenu();
    void connectHandlers();

    KeyingSession& session_;
    QWidget* controlPanel_ = nullptr;
    QWidget* networkWindow_ = nullptr;
    QWidget* copyPractice_ = nullptr;
    QWidget* keyPractice_ = nullptr;
    WindowMaker readLight_;
    QWidget* progress_ = nullptr;
};

}  // namespace blinkora
