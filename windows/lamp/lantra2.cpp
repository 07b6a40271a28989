/*
 * Builds the lamp window: a navy client area holding the lamp circle with a large letter label
 * over it, and a menu bar. The menu items show the control panel, the network window, two fixed
 * messages and the practice windows. Those windows are handed in after construction, and until
 * then their items do nothing. The constructor installs a tick guard on the session, which the
 * destructor removes, and ends with FormCreate. FormCreate initialises the session and sets a
 * yellow lamp without screen mode. The remaining methods let callers change and read the lamp, the
 * background and the letter, painting at once where that matters.
 */
#include "windows/lamp/lantra2.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QIcon>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <utility>

#include "engine/text/cp1252.h"
#include "platform/error_box.h"
#include "windows/lamp/lamp_shape.h"
#include "windows/look.h"
#include "windows/menu_bar_key.h"

namespace blinkora {
namespace {

// Client area size in pixels. The window's height adds the menu bar's height hint so the client
// area itself stays 792 by 610.
constexpr int kClientWidth = 792;
constexpr int kClientHeight = 610;

const QString kSupportedCharacters = QStringLiteral(
    "Supported characters :\r\n"
    "\r\n"
    "a b c d e f g h i j k l m n o p q r s t u v x y z æ ø å ü ä ö ñ\r\n"
    "1 2 3 4 5 6 7 8 9 0 \r\n"
    " +  (end of transmission)\r\n"
    "= (break)   ,  . ? $ ( ) : - _ @ / \" ´ ");

const QString kAbout = QStringLiteral(
    "Blinkora V 3.0\r\n"
    "\r\n"
    "Learning and exchanging Morse code by light.\r\n"
    "Copyright (C) 2003-2025 the Blinkora developers.");

// The plain message box of the lamp window's menu: no icon, one "OK" button, centred on the
// screen and modal to the whole application. Timer ticks go on behind it.
void showMessage(const QString& text) {
    QMessageBox box(QMessageBox::NoIcon, applicationTitle(), text, QMessageBox::Ok);
    box.exec();
}

// Shows a window that is hidden; a visible one, even minimised, is left exactly as it is.
void reveal(QWidget* window) {
    if (window && !window->isVisible()) {
        window->show();
    }
}

}  // namespace

TForm1::TForm1(KeyingSession& session, QWidget* parent) : QMainWindow(parent), session_(session) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Blinkora 3.03"));
    setWindowIcon(QIcon(QStringLiteral(":/icons/blinkora.png")));
    setFont(msSansSerif(11));
    // Order matters. The client area must exist before setBackground runs, and connectHandlers
    // uses the actions createMenu made. The resize reads the finished menu bar's height.
    // FormCreate comes last, on a complete window.
    createWidgets();
    createMenu();
    connectHandlers();
    move(179, 95);
    resize(kClientWidth, kClientHeight + menuBar()->sizeHint().height());
    FormCreate();
}

TForm1::~TForm1() {
    // Clears the guard set in connectHandlers, so the session no longer routes its ticks through
    // this window's error handling once the window is gone.
    session_.setTickGuard(nullptr);
}

void TForm1::setMenuWindows(QWidget* controlPanel, QWidget* networkWindow) {
    controlPanel_ = controlPanel;
    networkWindow_ = networkWindow;
}

void TForm1::setPracticeWindows(QWidget* copyPractice, QWidget* keyPractice, QWidget* readLight) {
    copyPractice_ = copyPractice;
    keyPractice_ = keyPractice;
    // A fixed window is wrapped in a maker that always returns it, so the Read light item handles
    // fixed and made-on-demand windows the same way.
    setReadLightWindow([readLight] { return readLight; });
}

void TForm1::setProgressWindow(QWidget* progress) {
    progress_ = progress;
}

void TForm1::setReadLightWindow(WindowMaker maker) {
    readLight_ = std::move(maker);
}

void TForm1::createWidgets() {
    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("ClientArea"));
    // Automatic fill makes the palette's Window colour, set by setBackground, paint the whole
    // client area.
    client->setAutoFillBackground(true);
    // setBackground reads centralWidget, so the client must already be installed.
    setCentralWidget(client);
    setBackground(kNavy);

    Shape1 = new LampShape(client);
    Shape1->setObjectName(QStringLiteral("Shape1"));
    // The lamp starts 40 pixels wide at this position, until showLamp resizes it.
    Shape1->setGeometry(34, 26, 40, 40);

    // Created after the lamp, so it lies on top of it; its navy box is its own and stays navy
    // whatever colour the window takes.
    Label1 = new QLabel(QStringLiteral("a"), client);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setFont(msSansSerif(35));
    QPalette letterPalette = Label1->palette();
    letterPalette.setColor(QPalette::Window, toQColor(kNavy));
    letterPalette.setColor(QPalette::WindowText, toQColor(kWhite));
    Label1->setPalette(letterPalette);
    Label1->setAutoFillBackground(true);
    Label1->move(8, 0);
    Label1->adjustSize();
    // Starts hidden, showing "a" and sized to it. setLetterVisible and showLetter change it later.
    Label1->hide();
}

void TForm1::createMenu() {
    // The menu bar keeps the desktop's menu font rather than the window's.
    menuBar()->setFont(QFont());
    Input1 = menuBar()->addAction(QStringLiteral("Control "));
    Input1->setObjectName(QStringLiteral("Input1"));
    ools1 = menuBar()->addAction(QStringLiteral("Network"));
    ools1->setObjectName(QStringLiteral("ools1"));
    QMenu* help = menuBar()->addMenu(QStringLiteral("Help"));
    Help1 = help->menuAction();
    Help1->setObjectName(QStringLiteral("Help1"));
    SupportedCharacters1 = help->addAction(QStringLiteral("Supported characters"));
    SupportedCharacters1->setObjectName(QStringLiteral("SupportedCharacters1"));
    omBlinkora1 = help->addAction(QStringLiteral("about Blinkora"));
    omBlinkora1->setObjectName(QStringLiteral("omBlinkora1"));

    createPracticeMenu();
    reachMenuBarByKeyboard(this);
}

// Alt+P opens it; each window also has a shortcut that works from every window of the program.
void TForm1::createPracticeMenu() {
    QMenu* practice = menuBar()->addMenu(QStringLiteral("&Practice"));
    practiceMenu = practice->menuAction();
    practiceMenu->setObjectName(QStringLiteral("practiceMenu"));
    const auto addItem = [practice](const QString& caption, const char* name, Qt::Key key) {
        QAction* item = practice->addAction(caption);
        item->setObjectName(QString::fromLatin1(name));
        // For example, Ctrl+Shift+K opens Key practice even while another window of the program
        // has the focus.
        item->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | key));
        item->setShortcutContext(Qt::ApplicationShortcut);
        return item;
    };
    copyPracticeItem = addItem(QStringLiteral("&Copy practice"), "copyPracticeItem", Qt::Key_C);
    keyPracticeItem = addItem(QStringLiteral("&Key practice"), "keyPracticeItem", Qt::Key_K);
    readLightItem = addItem(QStringLiteral("&Read light"), "readLightItem", Qt::Key_R);
    progressItem = addItem(QStringLiteral("&Progress"), "progressItem", Qt::Key_P);
}

void TForm1::connectHandlers() {
    // The session's timer ticks are this window's handlers: each runs through the error guard.
    session_.setTickGuard([](const std::function<void()>& step) { runGuarded(step); });
    connect(Input1, &QAction::triggered, this, &TForm1::Input1Click);
    connect(ools1, &QAction::triggered, this, &TForm1::ools1Click);
    connect(SupportedCharacters1, &QAction::triggered, this, &TForm1::SupportedCharacters1Click);
    connect(omBlinkora1, &QAction::triggered, this, &TForm1::omBlinkora1Click);
    connect(copyPracticeItem, &QAction::triggered, this,
            [this] { showPracticeWindow(copyPractice_); });
    connect(keyPracticeItem, &QAction::triggered, this,
            [this] { showPracticeWindow(keyPractice_); });
    connect(progressItem, &QAction::triggered, this, [this] { showPracticeWindow(progress_); });
    connect(readLightItem, &QAction::triggered, this, [this] {
        // The maker is called inside runGuarded, as is the show that follows. An empty maker gives
        // nullptr, so the item does nothing.
        runGuarded([this] { showPracticeWindow(readLight_ ? readLight_() : nullptr); });
    });
}

void TForm1::setLampFill(Rgb colour, FillStyle style) {
    Shape1->setFill(colour, style);
}

void TForm1::setBackground(Rgb colour) {
    QWidget* client = centralWidget();
    QPalette palette = client->palette();
    palette.setColor(QPalette::Window, toQColor(colour));
    client->setPalette(palette);
    // repaint rather than update, so the new colour is painted before this call returns.
    client->repaint();
}

Rgb TForm1::background() const {
    const QColor colour = centralWidget()->palette().color(QPalette::Window);
    // Reads back the palette colour set by setBackground, channel by channel. Alpha is dropped.
    return Rgb{static_cast<std::uint8_t>(colour.red()), static_cast<std::uint8_t>(colour.green()),
               static_cast<std::uint8_t>(colour.blue())};
}

Rgb TForm1::lampFillColour() const {
    return Shape1->fillColour();
}

FillStyle TForm1::lampFillStyle() const {
    return Shape1->fillStyle();
}

void TForm1::showLamp(int pixels) {
    Shape1->resize(pixels, pixels);
    Shape1->show();
}

void TForm1::hideLamp() {
    Shape1->hide();
}

void TForm1::setLetterVisible(bool visible) {
    Label1->setVisible(visible);
}

QRect TForm1::windowFrame() const {
    return frameGeometry();
}

void TForm1::showLetter(std::uint8_t code) {
    QString caption;
    // Codes below 0x20 leave the letter empty. Other codes are CP1252 and become one Unicode
    // character, so 0x41 shows "A".
    if (code >= 0x20) {
        const char32_t character = cp1252::toUnicode(code);
        caption = QString::fromUcs4(&character, 1);
    }
    // The repaint covers the old and new rectangles together, so a wider previous letter is fully
    // erased.
    const QRect before = Label1->geometry();
    Label1->setText(caption);
    Label1->adjustSize();
    // The letter must be on screen while it is spoken, which blocks the interface thread.
    centralWidget()->repaint(before.united(Label1->geometry()));
}

void TForm1::FormCreate() {
    runGuarded([this] {
        session_.initialise();
        // The lamp colour and screen mode are set only after initialise returns, inside the same
        // guarded step.
        session_.signal().lampColour = LampColour::Yellow;
        session_.signal().screenMode = false;
    });
}

void TForm1::Input1Click() {
    runGuarded([this] { reveal(controlPanel_); });
}

void TForm1::ools1Click() {
    runGuarded([this] { reveal(networkWindow_); });
}

void TForm1::SupportedCharacters1Click() {
    runGuarded([] { showMessage(kSupportedCharacters); });
}

// Shows, raises and activates, so a window that is already open but behind others comes to the
// front. reveal, used for the control panel and network window, leaves a visible window untouched.
void TForm1::showPracticeWindow(QWidget* window) {
    runGuarded([window] {
        if (window == nullptr) {
            return;
        }
        window->show();
        window->raise();
        window->activateWindow();
    });
}

void TForm1::omBlinkora1Click() {
    runGuarded([] { showMessage(kAbout); });
}

void TForm1::closeEvent(QCloseEvent* event) {
    QMainWindow::closeEvent(event);
    if (event->isAccepted()) {
        // Quits only if the close was accepted, so closing the lamp window ends the program even
        // while other windows are open.
        QCoreApplication::quit();
    }
}

}  // namespace blinkora
