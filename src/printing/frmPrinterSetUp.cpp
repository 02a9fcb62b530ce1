/*
 * Lets the user pick a printer and its settings before a document is previewed or printed. Loading
 * fills the printer list and restores the saved choices; after that, the radio buttons, combo box
 * and copies controls call handlers that keep the pictures in step. The printer, orientation and
 * quality go to the shared Printers object when they are chosen, while duplex, colour mode and
 * copies wait until Preview or Print is pressed. Both buttons pass through previewOrPrint and
 * ApplyPrinterSettings, which set gPrintPreview, clear gPrintSetupCancelled and close the form.
 * Code that opened the form can tell the outcome from that flag.
 */
#include "printing/frmPrinterSetUp.h"

#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>

#include "common/errorreport.h"
#include "platform/core/failure.h"
#include "platform/core/numbers.h"
#include "platform/desktop/desktop.h"
#include "platform/print/fonts.h"
#include "platform/print/printers.h"
#include "platform/ui/forms.h"
#include "platform/ui/numberbox.h"
#include "platform/ui/widgetkit.h"
#include "printing/clsPrintDialog.h"
#include "printing/frmMultiPgPreview.h"
#include "printing/printing.h"
#include "printing/printpictures.h"

namespace {
const QString kPlace = QStringLiteral("frmPrinterSetUp");

using kit::px;
// The layout below is written in twips; px turns each of the four numbers into pixels on its own.
QRect twips(int left, int top, int width, int height) {
    return QRect(px(left), px(top), px(width), px(height));
}

// The two-sided choices in option order, the same both ways.
Duplex duplexOf(int option) {
    return option == 1 ? Duplex::ShortSide : option == 2 ? Duplex::LongSide : Duplex::Simplex;
}
// Undoes duplexOf, so a printer's setting finds its button: LongSide gives 2, and duplexOf(2)
// gives LongSide again. A value that is neither side falls to 0, single-sided.
int optionOf(Duplex d) { return d == Duplex::ShortSide ? 1 : d == Duplex::LongSide ? 2 : 0; }

QGroupBox* frame(QWidget* parent, const QString& title, const QRect& at) {
    auto* g = new QGroupBox(title, parent);
    g->setGeometry(at);
    return g;
}
}  // namespace

frmPrinterSetUp::frmPrinterSetUp() {
    setObjectName("frmPrinterSetUp");
    setWindowTitle("Printer Setup");
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(px(6090), px(4710));
    QFont small = printfonts::make("MS Sans Serif", 8);
    small.setHintingPreference(QFont::PreferDefaultHinting);
    // Set before the child widgets exist, so they inherit it and the adjustSize call on the
    // printer label measures the right font.
    setFont(small);

    lblLabels[0] = new QLabel(" Printer: ", this);
    lblLabels[0]->move(px(570), px(180));
    lblLabels[0]->adjustSize();
    cboPrinter = new QComboBox(this);
    cboPrinter->setGeometry(twips(1215, 150, 4785, 315));
    cmdPrintProperties = new QPushButton("Properties...", this);
    cmdPrintProperties->setGeometry(twips(4950, 555, 1035, 315));
    lblLabels[1] = new QLabel("Type:", this);
    lblLabels[1]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblLabels[1]->setGeometry(twips(255, 900, 855, 255));
    txtDriver = new QLineEdit(this);
    txtDriver->setGeometry(twips(1215, 900, 3700, 285));
    lblLabels[2] = new QLabel("Port:", this);
    lblLabels[2]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblLabels[2]->setGeometry(twips(255, 1170, 855, 255));
    txtPort = new QLineEdit(this);
    txtPort->setGeometry(twips(1215, 1170, 3700, 285));
    // Type and Port are display fields filled by cboPrinter_Click, so they take no focus and are
    // painted like the form behind them.
    for (QLineEdit* box : {txtDriver, txtPort}) {
        box->setReadOnly(true);
        box->setFrame(false);
        box->setFocusPolicy(Qt::NoFocus);
        box->setStyleSheet("background: palette(button); color: palette(button-text)");
    }

    // Both picture arrays hold two groups of three: imgDuplex has portrait at 0 to 2 and landscape
    // at 3 to 5, imgQuality has colour at 0 to 2 and grayscale at 3 to 5. The handlers add a base
    // of 0 or 3 to the option index, so this order must stay.
    for (int i = 0; i < 3; ++i) {
        imgDuplex[i] = printpictures::page(false, i);
        imgDuplex[i + 3] = printpictures::page(true, i);
        imgQuality[i] = printpictures::quality(i, true);
        imgQuality[i + 3] = printpictures::quality(i, false);
    }

    fraDuplex = frame(this, "Duplix", twips(210, 1515, 3045, 1200));
    const char* duplexCaptions[3] = {"Single Sided", "Double Sided Tablet", "Double Sided Book"};
    for (int i = 0; i < 3; ++i) {
        optDuplex[i] = new QRadioButton(duplexCaptions[i], fraDuplex);
        optDuplex[i]->setGeometry(twips(45 + 1050, 195 + i * 270, 1950, 250));
    }
    optDuplex[0]->setChecked(true);
    imgPrinterDuplex = new QLabel(fraDuplex);
    imgPrinterDuplex->setGeometry(twips(45 + 120, 195 + 30, 405, 465));

    fraOrientation = frame(this, "Orientation", twips(3360, 1515, 2580, 1200));
    optOrien[0] = new QRadioButton("Portrait", fraOrientation);
    optOrien[0]->setGeometry(twips(150 + 930, 285, 1400, 255));
    optOrien[1] = new QRadioButton("Landscape", fraOrientation);
    optOrien[1]->setGeometry(twips(150 + 930, 285 + 330, 1400, 255));
    optOrien[0]->setChecked(true);
    imgPrinterOrien = new QLabel(fraOrientation);
    imgPrinterOrien->setGeometry(twips(150 + 105, 285 + 60, 405, 465));

    fraQuality = frame(this, "Quality", twips(225, 2715, 3045, 1440));
    const char* qualityCaptions[3] = {"Draft", "Normal", "Best"};
    // Left edges in option order, which runs from right to left on screen: Draft (0) stands at 30
    // + 2160 = 2190, Best (2) at 30 + 135 = 165.
    const int qualityLeft[3] = {2160, 1065, 135};
    const int pictureLeft[3] = {2325, 1290, 225};
    for (int i = 0; i < 3; ++i) {
        optQuality[i] = new QRadioButton(qualityCaptions[i], fraQuality);
        optQuality[i]->setGeometry(twips(30 + qualityLeft[i], 195 + 840, 900, 255));
        imgPrinterQuality[i] = new QLabel(fraQuality);
        imgPrinterQuality[i]->setGeometry(twips(30 + pictureLeft[i], 195 + 210, 390, 480));
    }
    optQuality[1]->setChecked(true);

    fraCopies = frame(this, "Copies", twips(3375, 2715, 1335, 1920 - 390));
    txtCopies = new NumberBox(fraCopies);
    txtCopies->setText("1");
    txtCopies->setGeometry(twips(180, 435, 585, 285));
    VScroll = new QScrollBar(Qt::Vertical, fraCopies);
    VScroll->setGeometry(twips(840, 375, 240, 390));
    // A starting range; Form_Load widens it to 999 before the saved number of copies is put in the
    // box.
    VScroll->setRange(1, 9);
    VScroll->setValue(1);
    imgCopies = new QLabel(fraCopies);
    imgCopies->setPixmap(printpictures::copies());
    imgCopies->setGeometry(twips(210, 900, 900, 510));

    fraColor = frame(this, QString(), twips(225, 4110 - 30, 3045, 510));
    optColor[0] = new QRadioButton("Color", fraColor);
    optColor[0]->setGeometry(twips(240, 150, 915, 250));
    optColor[1] = new QRadioButton("Grayscale", fraColor);
    optColor[1]->setGeometry(twips(240 + 945, 150, 1200, 250));
    optColor[0]->setChecked(true);

    cmdPreview = new QPushButton("Preview", this);
    cmdPreview->setGeometry(twips(4800, 2955, 1140, 465));
    cmdPrint = new QPushButton("Print", this);
    cmdPrint->setGeometry(twips(4800, 3442, 1140, 465));
    cmdQuit = new QPushButton("Cancel", this);
    cmdQuit->setGeometry(twips(4800, 3930, 1140, 465));
    // Buttons in a QDialog are auto-default unless told otherwise, and a focused one would then
    // take over Enter. Turning this off keeps Print as the default button.
    for (QPushButton* b : {cmdPrintProperties, cmdPreview, cmdPrint, cmdQuit}) b->setAutoDefault(false);
    cmdPrint->setDefault(true);

    // The toggled signal fires for the button switched off as well as the one switched on, so the
    // off half is dropped. It also fires when code calls setChecked, so Form_Load and
    // cboPrinter_Click set off these handlers too. The default buttons were checked before this
    // point, so those defaults send nothing to the printer.
    for (int i = 0; i < 3; ++i) {
        connect(optDuplex[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on) optDuplex_Click(i);
        });
        connect(optQuality[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on) optQuality_Click(i);
        });
    }
    for (int i = 0; i < 2; ++i) {
        connect(optOrien[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on) optOrien_Click(i);
        });
        connect(optColor[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on) optColor_Click(i);
        });
    }
    // The activated signal comes from a user's choice and not from setCurrentIndex, which is why
    // Form_Load calls cboPrinter_Click itself.
    connect(cboPrinter, &QComboBox::activated, this, &frmPrinterSetUp::cboPrinter_Click);
    connect(txtCopies, &QLineEdit::textChanged, this, &frmPrinterSetUp::txtCopies_Change);
    connect(VScroll, &QScrollBar::valueChanged, this, &frmPrinterSetUp::VScroll_Change);
    connect(cmdPrintProperties, &QPushButton::clicked, this, &frmPrinterSetUp::cmdPrintProperties_Click);
    connect(cmdPreview, &QPushButton::clicked, this, &frmPrinterSetUp::cmdPreview_Click);
    connect(cmdPrint, &QPushButton::clicked, this, &frmPrinterSetUp::cmdPrint_Click);
    connect(cmdQuit, &QPushButton::clicked, this, &frmPrinterSetUp::cmdQuit_Click);
    txtCopies->installEventFilter(this);

    // Creation: the pictures of portrait single-sided, the load, and no print until the user
    // chooses Preview or Print.
    imgPrinterOrien->setPixmap(imgDuplex[0]);
    imgPrinterDuplex->setPixmap(imgDuplex[0]);
    // The Color button was checked before its signal was connected, so its handler has not run;
    // this call puts up the first three quality pictures.
    optColor_Click(0);
    Form_Load();
    // Stays true through Cancel, Escape or the close box; ApplyPrinterSettings is where it becomes
    // false.
    gPrintSetupCancelled = true;
}

// Restores the saved choices in steps that are guarded separately, so a failing settings read or
// printer list does not stop the later ones. Centring is the exception: if it fails, the load ends
// there and loaded_ stays false.
void frmPrinterSetUp::Form_Load() {
    const bool centred = ErrorTail(kPlace, [&] {
        const QRect screen = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->geometry()
                                                              : QRect(0, 0, 1024, 768);
        // The screen's own origin is added because a primary screen need not start at 0. A form
        // 400 wide on a screen 1024 wide at x = 0 lands at (1024 - 400) / 2 = 312.
        move(screen.x() + (screen.width() - width()) / 2, screen.y() + (screen.height() - height()) / 2);
    });
    if (!centred) return;
    skipFailure([&] {
        // Must come before the copies are restored. With the maximum still 9, a saved "25" would
        // be clamped to 9 by the scroll bar, and VScroll_Change would write "9" back into the box.
        VScroll->setMaximum(999);
        VScroll->setMinimum(1);
    });
    skipFailure([&] { chosenPrinter_ = SettingsStore::current().value("Options", "Printer", "None"); });
    skipFailure([&] { txtCopies->setText(SettingsStore::current().value("Options", "Copies", "1")); });
    int position = -1;
    skipFailure([&] {
        Printers& printers = Printers::current();
        printers.refresh();
        const QString current = printers.currentName();
        for (const QString& name : printers.installed()) {
            cboPrinter->addItem(name);
            // The saved printer wins wherever it stands in the list; the current printer counts
            // only while no match has been found. If neither is listed, position stays -1 and no
            // printer is selected by this load.
            if (name == chosenPrinter_) position = cboPrinter->count() - 1;
            if (name == current && position == -1) position = cboPrinter->count() - 1;
        }
    });
    if (position >= 0) {
        skipFailure([&] {
            cboPrinter->setCurrentIndex(position);
            cboPrinter_Click();
        });
    }
    skipFailure([&] {
        // Throwing here makes a null gPrintPreview a skipped step instead of a null pointer
        // access.
        if (!gPrintPreview) throw Failure(91, "Object variable or With block variable not set");
        Printers::current().setOrientation(int(gPrintPreview->Orientation()));
        optOrien[Printers::current().orientation() - 1]->setChecked(true);
    });
    // From here on optDuplex_Click redraws its picture; before this it returns at once.
    loaded_ = true;
}

// Destroys the form after Preview or Print has closed it. Unload only marks and closes it, so the
// object outlives the click handler still running inside it. A cancelled form has unloaded_ false
// and is kept.
void frmPrinterSetUp::releaseIfUnloaded() {
    frmPrinterSetUp* w = Forms::find<frmPrinterSetUp>();
    if (w && w->unloaded_) Forms::unload<frmPrinterSetUp>();
}

int frmPrinterSetUp::selectedDuplex() const {
    for (int i = 0; i < 3; ++i)
        if (optDuplex[i]->isChecked()) return i;
    return 0;
}

// Makes the chosen printer current first, because the orientation, duplex and colour calls that
// follow name no device and work on the current one. The buttons are then set from what the
// printer reports. Text that matches no installed printer changes nothing.
void frmPrinterSetUp::cboPrinter_Click() {
    Printers& printers = Printers::current();
    const QString text = cboPrinter->currentText();
    QString device;
    skipFailure([&] {
        for (const QString& name : printers.installed())
            if (name == text) {
                device = name;
                break;
            }
    });
    if (device.isEmpty()) return;
    skipFailure([&] { printers.makeCurrent(device); });
    skipFailure([&] {
        txtDriver->setText(printers.driverName(device));
        chosenPrinter_ = text;
        txtPort->setText(printers.port(device));
    });
    skipFailure([&] {
        if (!gPrintPreview) throw Failure(91, "Object variable or With block variable not set");
        printers.setOrientation(int(gPrintPreview->Orientation()));
    });
    skipFailure([&] { optDuplex[optionOf(printers.duplex())]->setChecked(true); });
    skipFailure([&] { optOrien[printers.orientation() - 1]->setChecked(true); });
    skipFailure([&] { optColor[printers.colorMode() == 1 ? 1 : 0]->setChecked(true); });
}

void frmPrinterSetUp::optOrien_Click(int Index) {
    skipFailure([&] {
        try {
            Printers::current().setOrientation(Index + 1);
        } catch (const Failure&) {
            // When the printer refuses the orientation, the form falls back to Portrait. Checking
            // that button may run this handler again for index 0; if that fails too, the button is
            // already checked, no signal follows and the recursion ends. Index is reset so the
            // pictures below show portrait.
            optOrien[0]->setChecked(true);
            Index = 0;
        }
    });
    skipFailure([&] {
        const int base = Index == 0 ? 0 : 3;
        imgPrinterOrien->setPixmap(imgDuplex[base]);
        // Landscape with option 2 chosen shows imgDuplex[3 + 2], picture 5.
        imgPrinterDuplex->setPixmap(imgDuplex[base + selectedDuplex()]);
    });
}

void frmPrinterSetUp::optDuplex_Click(int Index) {
    ErrorTail(kPlace, [&] {
        if (!loaded_) return;
        imgPrinterDuplex->setPixmap(imgDuplex[Index + (optOrien[1]->isChecked() ? 3 : 0)]);
    });
}

void frmPrinterSetUp::optColor_Click(int Index) {
    ErrorTail(kPlace, [&] {
        const int base = Index == 0 ? 0 : 3;
        // Changes the pictures alone; the colour mode is sent to the printer in
        // ApplyPrinterSettings.
        for (int k = 0; k < 3; ++k) imgPrinterQuality[k]->setPixmap(imgQuality[base + k]);
    });
}

void frmPrinterSetUp::optQuality_Click(int Index) {
    // Draft, Normal and Best send -1, -3 and -4. Nothing else in the form sets the quality, so the
    // printer keeps its own until the user switches buttons.
    skipFailure([&] { Printers::current().setQuality(Index == 0 ? -1 : Index == 1 ? -3 : -4); });
}

// Keeps the text within 1 to 999 and the scroll bar equal to it. Typing "1000" sets "999", which
// runs this handler again with a value in range; an emptied box reads as 0 and becomes "1".
void frmPrinterSetUp::txtCopies_Change() {
    skipFailure([&] {
        const double n = leadingNumber(txtCopies->text());
        if (n > 999)
            txtCopies->setText("999");
        else if (n < 1)
            txtCopies->setText("1");
    });
    skipFailure([&] { VScroll->setValue(int(num::roundHalfEven(leadingNumber(txtCopies->text())))); });
}

void frmPrinterSetUp::VScroll_Change() {
    // This and txtCopies_Change call each other, but the loop ends because setValue with an
    // unchanged value emits no signal.
    ErrorTail(kPlace, [&] { txtCopies->setText(QString::number(VScroll->value())); });
}

bool frmPrinterSetUp::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txtCopies && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            // Enter moves to the next control and is consumed here; passed on, it would reach the
            // dialog and press the default Print button.
            focusNextChild();
            return true;
        }
        if (key->key() == Qt::Key_Backspace) return true;
        // Keys that carry no text, such as the arrows, go on to the box; a key whose text does not
        // start with a digit is swallowed.
        if (key->text().isEmpty()) return false;
        return !QStringLiteral("0123456789").contains(key->text()[0]);
    }
    return QDialog::eventFilter(watched, event);
}

void frmPrinterSetUp::cmdPrintProperties_Click() {
    ErrorTail(kPlace, [&] {
        {
            // The inner block destroys the dialog before the orientation and colour are read back
            // from Printers. A button that changes then runs its own handler, which updates the
            // pictures.
            clsPrintDialog dialog;
            dialog.setAllowOrientation(!fraOrientation->isHidden());
            dialog.setAllowPrintToFile(false);
            dialog.setOwner_hWnd(this);
            dialog.ShowPrinter(64);
        }
        Printers& printers = Printers::current();
        optOrien[printers.orientation() - 1]->setChecked(true);
        optColor[printers.colorMode() == 1 ? 1 : 0]->setChecked(true);
    });
}

// Tells gPrintPreview where the output goes and which orientation the printer really holds, then
// applies the rest. ApplyPrinterSettings comes last because it closes the form; with no
// gPrintPreview the throw comes first, so the form stays open and the cancelled flag stays set.
void frmPrinterSetUp::previewOrPrint(bool toPrinter) {
    ErrorTail(kPlace, [&] {
        if (!gPrintPreview) throw Failure(91, "Object variable or With block variable not set");
        gPrintPreview->setSendToPrinter(toPrinter);
        gPrintPreview->setOrientation(Printers::current().orientation());
        ApplyPrinterSettings();
    });
}

void frmPrinterSetUp::cmdPreview_Click() { previewOrPrint(false); }
void frmPrinterSetUp::cmdPrint_Click() { previewOrPrint(true); }

void frmPrinterSetUp::ApplyPrinterSettings() {
    Printers& printers = Printers::current();
    skipFailure([&] { printers.setDuplex(duplexOf(selectedDuplex())); });
    skipFailure([&] {
        // Mode 1 is grayscale and 2 is colour, matching the test for 1 in cboPrinter_Click. The
        // preview gets the same mode as the printer.
        const int mode = optColor[1]->isChecked() ? 1 : 2;
        printers.setColorMode(mode);
        gPrintPreview->setColorMode(mode);
    });
    skipFailure([&] { printers.setCopies(int(num::roundHalfEven(leadingNumber(txtCopies->text())))); });
    // The choices are in use for this print whether or not they could be saved; a save that
    // failed is said.
    ErrorTail(kPlace, [&] {
        SettingsStore::current().setValue("Options", "Printer", chosenPrinter_);
        SettingsStore::current().setValue("Options", "Copies", txtCopies->text());
    });
    // Cleared before Unload, so code that runs when the dialog finishes already sees that the user
    // went ahead.
    gPrintSetupCancelled = false;
    Unload();
}

void frmPrinterSetUp::Unload() {
    unloaded_ = true;
    done(QDialog::Accepted);
}

// Closes without setting unloaded_, so releaseIfUnloaded leaves the form in place. It ends with
// done and not reject, since reject is overridden to call this method and would recurse.
void frmPrinterSetUp::cmdQuit_Click() {
    ErrorTail(kPlace, [&] {
        gPrintSetupCancelled = true;
        hide();
        done(QDialog::Rejected);
    });
}

// Escape, and the close box through QDialog's close handling.
void frmPrinterSetUp::reject() { cmdQuit_Click(); }
