/*
 * Builds the control panel window and wires it up. The constructor creates a grey central area
 * holding the text area, six group boxes, the radio buttons, the check boxes, the buttons, the
 * fields and the labels, then the menu and the auto-start timer. It then connects every handler,
 * sizes the window and runs FormCreate. Tables pair each TForm2 member pointer with an object
 * name, a caption and a geometry, so one loop creates, places and stores each widget. The order
 * matters: group boxes must exist before the widgets placed in them, and every widget and Timer1
 * must exist before connectHandlers connects them.
 */
#include "windows/panel/lantra2_c.h"

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <algorithm>

#include "engine/text/generators.h"
#include "windows/look.h"
#include "windows/menu_bar_key.h"
#include "windows/panel/panel_colours.h"
#include "windows/panel/panel_memo.h"

namespace blinkora {
namespace {

// Size of the area below the menu bar; the constructor adds the menu bar's own height to this when
// it sizes the window.
constexpr int kClientWidth = 657;
constexpr int kClientHeight = 435;
// Every radio button and check box gets this height, whatever its width.
constexpr int kBoxHeight = 17;  // radio buttons and check boxes

// Sets the object name and hands back the same pointer, so creating, naming and storing a widget
// fit in one expression.
template <typename Widget>
Widget* named(Widget* widget, const char* name) {
    widget->setObjectName(QLatin1String(name));
    return widget;
}

// The member pointer lets createGroups store each new box in its own TForm2 field without naming
// any field in code.
struct GroupPlace {
    QGroupBox* TForm2::*member;
    const char* name;
    const char* caption;
    int left, top, width, height;
};

// The boxes are created in this order; the option-box tables read these fields back through their
// group pointers, so every entry there must name a box listed here.
constexpr GroupPlace kGroups[] = {
    {&TForm2::GroupBox1, "GroupBox1", "Size", 2, 233, 186, 117},
    {&TForm2::GroupBox3, "GroupBox3", "Color", 202, 234, 70, 117},
    {&TForm2::GroupBox2, "GroupBox2", "Progress / Display", 278, 233, 256, 118},
    {&TForm2::GroupBox6, "GroupBox6", "Control", 544, 233, 109, 190},
    {&TForm2::GroupBox5, "GroupBox5", "Random", 2, 357, 270, 68},
    {&TForm2::GroupBox4, "GroupBox4", "Speed", 283, 357, 255, 66},
};

// A radio button or check box; a width of 0 means "as wide as its caption needs". A given
// width too narrow for the caption in this desktop's font is widened so that it stays readable.
template <typename Button>
struct BoxPlace {
    Button* TForm2::*member;
    // Read when the button is placed, so the group box must already be created and stored by then.
    QGroupBox* TForm2::*group;
    const char* name;
    const char* caption;
    int left, top, width;
};

// Radio buttons with the same parent are mutually exclusive in Qt, so the Size buttons and the
// Color buttons form two separate choices.
constexpr BoxPlace<QRadioButton> kRadioButtons[] = {
    {&TForm2::RadioButton5, &TForm2::GroupBox1, "RadioButton5", "Micro", 8, 16, 57},
    {&TForm2::RadioButton11, &TForm2::GroupBox1, "RadioButton11", "smal 1", 75, 16, 44},
    {&TForm2::RadioButton12, &TForm2::GroupBox1, "RadioButton12", "Smal 2", 8, 40, 57},
    {&TForm2::RadioButton3, &TForm2::GroupBox1, "RadioButton3", "Medium1", 75, 40, 65},
    {&TForm2::RadioButton1, &TForm2::GroupBox1, "RadioButton1", "Medium2", 8, 64, 65},
    {&TForm2::RadioButton2, &TForm2::GroupBox1, "RadioButton2", "Large", 75, 64, 65},
    {&TForm2::RadioButton6, &TForm2::GroupBox1, "RadioButton6", "XL", 8, 88, 33},
    {&TForm2::RadioButton4, &TForm2::GroupBox1, "RadioButton4", "Screen", 75, 88, 57},
    {&TForm2::RadioButton7, &TForm2::GroupBox3, "RadioButton7", "White", 8, 16, 0},
    {&TForm2::RadioButton8, &TForm2::GroupBox3, "RadioButton8", "Yellow", 8, 40, 0},
    {&TForm2::RadioButton9, &TForm2::GroupBox3, "RadioButton9", "Red", 8, 64, 0},
    {&TForm2::RadioButton10, &TForm2::GroupBox3, "RadioButton10", "Green", 8, 88, 0},
};

constexpr BoxPlace<QCheckBox> kCheckBoxes[] = {
    {&TForm2::CheckBox1, &TForm2::GroupBox2, "CheckBox1", "Loop", 8, 15, 0},
    {&TForm2::CheckBox3, &TForm2::GroupBox2, "CheckBox3", "Black ", 96, 15, 0},
    {&TForm2::CheckBox4, &TForm2::GroupBox2, "CheckBox4", "Show letter", 180, 15, 0},
    {&TForm2::CheckBox2, &TForm2::GroupBox2, "CheckBox2", "CpsL LED", 8, 50, 0},
    {&TForm2::CheckBox5, &TForm2::GroupBox2, "CheckBox5", "NumL LED", 96, 48, 0},
    {&TForm2::CheckBox6, &TForm2::GroupBox2, "CheckBox6", "Click", 8, 85, 0},
    {&TForm2::CheckBox7, &TForm2::GroupBox2, "CheckBox7", "Voice (read first)", 96, 85, 0},
};

// Each width is the larger of the table's width and the caption's size hint. For example, "XL" is
// given 33; if its hint were 40 it gets 40, and an entry of 0 always gets the hint. The height is
// always kBoxHeight.
template <typename Button>
void placeBoxes(TForm2& form, const BoxPlace<Button>* begin, const BoxPlace<Button>* end) {
    for (const BoxPlace<Button>* place = begin; place != end; ++place) {
        auto* button =
            named(new Button(QLatin1String(place->caption), form.*place->group), place->name);
        const int width = std::max(place->width, button->sizeHint().width());
        button->setGeometry(place->left, place->top, width, kBoxHeight);
        // Stored only after it is parented and placed, so the field is never left pointing at a
        // half-set widget.
        form.*place->member = button;
    }
}

// Every push button is a fixed 75 by 25.
QPushButton* makeButton(QWidget* parent, const char* name, const char* caption, int left, int top) {
    auto* button = named(new QPushButton(QLatin1String(caption), parent), name);
    button->setGeometry(left, top, 75, 25);
    return button;
}

QLineEdit* makeField(QWidget* parent, const char* name, const QRect& geometry) {
    auto* field = named(new QLineEdit(parent), name);
    field->setGeometry(geometry);
    QPalette palette = field->palette();
    // White, which is also lockField's unlocked colour, so unlocking a field that was never locked
    // finds the palette already right and sets nothing.
    palette.setColor(QPalette::Base, toQColor(kWindowColour));
    field->setPalette(palette);
    return field;
}

QLabel* makeLabel(QWidget* parent, const char* name, const char* caption, int left, int top) {
    auto* label = named(new QLabel(QLatin1String(caption), parent), name);
    label->move(left, top);
    // Fits the label to its caption in the font it has now; a label whose font changes later must
    // be fitted again.
    label->adjustSize();
    return label;
}

}  // namespace

TForm2::TForm2(KeyingSession& session, LampView& lamp, const AutoPlaySwitch* autoPlay,
               QWidget* parent)
    : QMainWindow(parent),
      session_(session),
      lamp_(lamp),
      autoPlay_(autoPlay),
      seedSource_(clockSeed) {
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("Control Panel"));
    setWindowFlags(Qt::Window | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint |
                   Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    // Set before any child exists, because children take the window's font when created and
    // placeBoxes measures captions at that moment.
    setFont(msSansSerif(11));
    createWidgets();
    createMenu();
    // Created after the widgets but before connectHandlers, which gives it its tick handler.
    Timer1 = session_.clock().createTimer();
    // 1000 ms: the one-second delay between an auto-play reset and the start.
    Timer1->setInterval(1000);
    connectHandlers();
    // Keeps the client area at 657 by 435. For example, with a 20-pixel menu bar the window
    // becomes 657 by 455.
    resize(kClientWidth, kClientHeight + menuBar()->sizeHint().height());
    // Runs last, once every widget and connection exists; it clears the text area, including the
    // single space added during creation.
    FormCreate();
}

TForm2::~TForm2() = default;

void TForm2::createWidgets() {
    auto* client = named(new QWidget(this), "ClientArea");
    QPalette grey = client->palette();
    grey.setColor(QPalette::Window, toQColor(kPanelGrey));
    client->setPalette(grey);
    // Without this the palette's Window colour would not be painted behind the child widgets.
    client->setAutoFillBackground(true);
    setCentralWidget(client);

    Memo1 = named(new PanelMemo(client), "Memo1");
    Memo1->setGeometry(2, 3, 651, 224);
    // The vertical scroll bar is always shown, so the text width does not change as lines are
    // added.
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    Memo1->setTabChangesFocus(true);  // Tab moves on to the next control; Return breaks the line
    QPalette memoColours = Memo1->palette();
    memoColours.setColor(QPalette::Base, toQColor(kActiveCaption));
    memoColours.setColor(QPalette::Text, toQColor(kWhite));
    memoColours.setColor(QPalette::Highlight, toQColor(kWhite));
    memoColours.setColor(QPalette::HighlightedText, toQColor(kActiveCaption));
    Memo1->setPalette(memoColours);
    nameField(Memo1, nullptr, QStringLiteral("Text"));
    // The text area is created holding one line of a single space; FormCreate clears it.
    Memo1->appendText(u" ");

    // Groups first, because the option boxes and the controls are all parented to group boxes.
    createGroups(client);
    createOptionBoxes();
    createControls();
}

void TForm2::createGroups(QWidget* client) {
    for (const GroupPlace& place : kGroups) {
        auto* group = named(new QGroupBox(QLatin1String(place.caption), client), place.name);
        group->setGeometry(place.left, place.top, place.width, place.height);
        this->*place.member = group;
    }
    // The Size group's caption and buttons are drawn in black whatever the desktop's text is.
    QPalette black = GroupBox1->palette();
    // WindowText colours the caption; ButtonText covers the radio buttons, which inherit the box's
    // palette.
    black.setColor(QPalette::WindowText, Qt::black);
    black.setColor(QPalette::ButtonText, Qt::black);
    GroupBox1->setPalette(black);
}

void TForm2::createOptionBoxes() {
    placeBoxes(*this, std::begin(kRadioButtons), std::end(kRadioButtons));
    placeBoxes(*this, std::begin(kCheckBoxes), std::end(kCheckBoxes));
    // CpsL LED starts checked; it has no handler, and capsLockChecked reads it when it is needed.
    CheckBox2->setChecked(true);
}

void TForm2::createControls() {
    Button1 = makeButton(GroupBox6, "Button1", "Start", 18, 24);
    // Start stays disabled until textChanged finds a non-empty text.
    Button1->setEnabled(false);
    Button2 = makeButton(GroupBox6, "Button2", "Stop", 18, 80);
    Button3 = makeButton(GroupBox6, "Button3", "Delete", 18, 142);

    Edit3 = makeField(GroupBox5, "Edit3", QRect(10, 27, 154, 21));
    Button4 = makeButton(GroupBox5, "Button4", "Fill in", 182, 26);

    Label1 = makeLabel(GroupBox4, "Label1", "Speed :", 11, 25);
    Label1->setFont(msSansSerif(12));
    Label1->adjustSize();
    Edit1 = makeField(GroupBox4, "Edit1", QRect(55, 22, 26, 21));
    Label2 = makeLabel(GroupBox4, "Label2", "WPM", 87, 25);
    Label3 = makeLabel(GroupBox4, "Label3", "Space", 128, 24);
    Edit2 = makeField(GroupBox4, "Edit2", QRect(169, 22, 24, 21));
    Label4 = makeLabel(GroupBox4, "Label4", "WPM", 200, 25);
    nameField(Edit1, Label1, QStringLiteral("Speed"));
    nameField(Edit2, Label3, QStringLiteral("Space"));
    nameField(Edit3, nullptr, QStringLiteral("Fill in characters"));
    // Both speed fields accept at most two characters and start at "6".
    for (QLineEdit* speed : {Edit1, Edit2}) {
        speed->setMaxLength(2);
        speed->setText(QStringLiteral("6"));
    }
}

void TForm2::createMenu() {
    // The menu bar keeps the desktop's menu font rather than the window's.
    menuBar()->setFont(QFont());
    File1 = named(menuBar()->addMenu(QStringLiteral("File")), "File1");
    Random1 = named(File1->addAction(QStringLiteral("Transceiver")), "Random1");
    Random2 = named(menuBar()->addMenu(QStringLiteral("Random")), "Random2");
    AZ1 = named(Random2->addAction(QStringLiteral("Char A-Z")), "AZ1");
    N51 = named(Random2->addAction(QStringLiteral("Char A-A")), "N51");
    N5blocks191 = named(Random2->addAction(QStringLiteral("Numbers")), "N5blocks191");
    N1 = named(Random2->addAction(QStringLiteral("Mix of all")), "N1");
    Mix1 = named(Random2->addAction(QStringLiteral("Mix of all + aoa")), "Mix1");
    CharAZNumbers1 =
        named(Random2->addAction(QStringLiteral("Char A-Z + Numbers")), "CharAZNumbers1");
    Help1 = named(menuBar()->addMenu(QStringLiteral("Help")), "Help1");
    reachMenuBarByKeyboard(this);
}

void TForm2::connectHandlers() {
    // Timer1Timer disables the timer before starting, so each arming gives exactly one start.
    Timer1->setOnTick([this] { Timer1Timer(); });
    // userEdited comes only from the user's own edits; program changes call textChanged directly.
    connect(Memo1, &PanelMemo::userEdited, this, &TForm2::Memo1Change);
    connect(Button1, &QPushButton::clicked, this, &TForm2::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm2::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TForm2::Button3Click);
    connect(Button4, &QPushButton::clicked, this, &TForm2::Button4Click);

    // A radio button's handler runs when it becomes chosen, by the user or by the program;
    // a check box's whenever its state changes.
    const std::pair<QRadioButton*, void (TForm2::*)()> radios[] = {
        {RadioButton1, &TForm2::RadioButton1Click},   {RadioButton2, &TForm2::RadioButton2Click},
        {RadioButton3, &TForm2::RadioButton3Click},   {RadioButton4, &TForm2::RadioButton4Click},
        {RadioButton5, &TForm2::RadioButton5Click},   {RadioButton6, &TForm2::RadioButton6Click},
        {RadioButton7, &TForm2::RadioButton7Click},   {RadioButton8, &TForm2::RadioButton8Click},
        {RadioButton9, &TForm2::RadioButton9Click},   {RadioButton10, &TForm2::RadioButton10Click},
        {RadioButton11, &TForm2::RadioButton11Click}, {RadioButton12, &TForm2::RadioButton12Click},
    };
    for (const auto& [button, handler] : radios) {
        // The init-capture copies the member pointer, so each lambda keeps its own handler after
        // the loop moves on.
        connect(button, &QRadioButton::toggled, this, [this, handler = handler](bool chosen) {
            // Choosing one button also toggles the previous one off. For example, choosing Large
            // while Medium2 is chosen sends false to RadioButton1, which is ignored, and true to
            // RadioButton2, which runs chooseSize(1000).
            if (chosen) {
                (this->*handler)();
            }
        });
    }
    // CheckBox2, 5, 6 and 7 have no handler; their state is read through the OutputOptions
    // methods.
    connect(CheckBox1, &QCheckBox::toggled, this, &TForm2::CheckBox1Click);
    connect(CheckBox3, &QCheckBox::toggled, this, &TForm2::CheckBox3Click);
    connect(CheckBox4, &QCheckBox::toggled, this, &TForm2::CheckBox4Click);

    connect(AZ1, &QAction::triggered, this, &TForm2::AZ1Click);
    connect(N51, &QAction::triggered, this, &TForm2::N51Click);
    connect(N5blocks191, &QAction::triggered, this, &TForm2::N5blocks191Click);
    connect(N1, &QAction::triggered, this, &TForm2::N1Click);
    connect(Mix1, &QAction::triggered, this, &TForm2::Mix1Click);
    connect(CharAZNumbers1, &QAction::triggered, this, &TForm2::CharAZNumbers1Click);
}

// Spontaneous shows come from the window system, such as a restore after minimising; only the
// program's own first show centres the window.
void TForm2::showEvent(QShowEvent* event) {
    // Before the window is first mapped: centre it on the lamp window; afterwards it stays
    // wherever the user leaves it.
    if (!centred_ && !event->spontaneous()) {
        // Set before moving, so nothing inside the move can trigger a second centring.
        centred_ = true;
        move(centredOn(frameGeometry(), lamp_.windowFrame()));
    }
    QMainWindow::showEvent(event);
}

}  // namespace blinkora
