/*
 * Shows a page set one page at a time in a window over the whole screen, and prints or copies its
 * pages. The page on view is held as one image in the picture's surface, which the fit view, the
 * clipboard and the page printing read as well. Buttons, keys and the go-to panel lead to
 * showPage, which loads the page, closes the panels and refreshes the page label. An event filter
 * on the application sorts keys and mouse events before the controls get them. Leaving goes
 * through Unload, which removes the page files and ends the dialog; "Print All" leaves the same
 * way but sets printAll_ for the code that opened the window.
 */
#include "printing/frmMultiPgPreview.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QCloseEvent>
#include <QDir>
#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QImageWriter>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

#include "common/errorreport.h"
#include "common/modShellBrowse.h"
#include "platform/core/failure.h"
#include "platform/core/numbers.h"
#include "platform/core/savefileset.h"
#include "platform/print/fonts.h"
#include "platform/print/printers.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/numberbox.h"
#include "platform/ui/widgetkit.h"
#include "printing/printpictures.h"

namespace {

const QString kPlace = QStringLiteral("frmMultiPgPreview");
// The layout is given in twips, 1440 to the inch; at 96 pixels to the inch that makes 15 for one
// pixel.
constexpr int kTwipsPerPixel = 15;

// The division drops the remainder: px(555) is 37, px(100) is 6.
int px(int twips) { return twips / kTwipsPerPixel; }

QToolButton* sideButton(QWidget* parent, const QString& text, const QString& tip, const QIcon& icon) {
    auto* b = new QToolButton(parent);
    b->setText(text);
    b->setToolTip(tip);
    b->setIcon(icon);
    b->setIconSize(QSize(16, 16));
    // A button made with an empty icon, such as "Goto", shows its text alone, with no gap kept for
    // a picture.
    b->setToolButtonStyle(icon.isNull() ? Qt::ToolButtonTextOnly : Qt::ToolButtonTextUnderIcon);
    b->setAutoRaise(false);
    return b;
}

}  // namespace

// Translates Qt keys to the Windows virtual-key numbers that HandleNavKey and scrollBarKey switch
// on. The result 0 means the key does not navigate, and eventFilter relies on that to let other
// keys through.
int navKeyCode(int qtKey) {
    switch (qtKey) {
        case Qt::Key_PageUp:
            return 33;
        case Qt::Key_PageDown:
            return 34;
        case Qt::Key_End:
            return 35;
        case Qt::Key_Home:
            return 36;
        case Qt::Key_Left:
            return 37;
        case Qt::Key_Up:
            return 38;
        case Qt::Key_Right:
            return 39;
        case Qt::Key_Down:
            return 40;
        case Qt::Key_G:
            return 71;
        default:
            return 0;
    }
}

// Reads the number at the start of a text and ignores what follows: " 12abc" gives 12, "-3.5x"
// gives -3.5. There is no exponent, so "1e3" gives 1. Empty text or text without a leading number
// gives 0, which the callers treat as a value below the first page.
double leadingNumber(const QString& text) {
    int i = 0;
    const int n = int(text.size());
    while (i < n && (text[i] == ' ' || text[i] == '\t')) ++i;
    const int start = i;
    if (i < n && (text[i] == '+' || text[i] == '-')) ++i;
    while (i < n && text[i].isDigit()) ++i;
    if (i < n && text[i] == '.') {
        ++i;
        while (i < n && text[i].isDigit()) ++i;
    }
    bool ok = false;
    const double v = text.mid(start, i - start).toDouble(&ok);
    return ok ? v : 0;
}

// ---------------------------------------------------------------------------------------------
// The page picture

PagePicture::PagePicture(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::StrongFocus);
    // Qt then does not clear the background before painting, so paintEvent has to cover the whole
    // widget. It does because refresh gives the widget the size of its image.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

// Has to run after each change of the surface. The new size also sets the range of the scroll
// bars, and update is still needed because a page of the same size causes no repaint by resizing.
void PagePicture::refresh() {
    const QImage& image = surface.image();
    resize(image.size());
    update();
}

void PagePicture::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.drawImage(0, 0, surface.image());
}

// ---------------------------------------------------------------------------------------------
// The window

frmMultiPgPreview::frmMultiPgPreview(std::shared_ptr<PageSet> pages) : pages_(std::move(pages)) {
    setObjectName("frmMultiPgPreview");
    setWindowTitle("Print Preview");
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setAutoFillBackground(true);
    QPalette pal = palette();
    // The fit view fills the margins around its page with this same colour, so that they blend
    // into the window.
    pal.setColor(QPalette::Window, pal.color(QPalette::Dark));
    setPalette(pal);

    Picture1 = new PagePicture(nullptr);
    pageArea = new QScrollArea(this);
    pageArea->setFrameShape(QFrame::NoFrame);
    pageArea->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    pageArea->setBackgroundRole(QPalette::Dark);
    pageArea->setFocusPolicy(Qt::NoFocus);
    // The scroll area takes ownership here, which is why the picture was created without a parent.
    pageArea->setWidget(Picture1);
    VScroll1 = pageArea->verticalScrollBar();
    HScroll1 = pageArea->horizontalScrollBar();

    picFullPage = new QLabel(this);
    // In the fit view this label replaces the picture as the holder of the keyboard focus, so it
    // must be able to take it.
    picFullPage->setFocusPolicy(Qt::StrongFocus);
    picFullPage->hide();

    // Side bar
    Picture2 = new QWidget(this);
    Picture2->setAutoFillBackground(true);
    Picture2->setFixedWidth(px(555));
    QFont bar = printfonts::make("Arial", 8.25, true);
    bar.setHintingPreference(QFont::PreferDefaultHinting);
    Picture2->setFont(bar);
    cmd_quit = sideButton(Picture2, "Exit", "Close", printpictures::exit());
    cmd_quit->setGeometry(px(30), 0, px(525), px(630));
    cmd_print = sideButton(Picture2, "Print", "Send to Printer", printpictures::printer());
    cmd_print->setGeometry(px(30), px(630), px(525), px(585));
    cmdFullPage = sideButton(Picture2, "Fit", "Fit Page", QIcon(printpictures::fit(false)));
    cmdFullPage->setCheckable(true);
    cmdFullPage->setGeometry(px(30), px(1215), px(525), px(510));
    Label1 = new QLabel("P 1", Picture2);
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setGeometry(px(45), px(1830), px(465), px(600));
    // The position in the array is the argument of Command1_Click: 0 goes back, 1 goes forward.
    Command1[0] = sideButton(Picture2, QString(), "Prev. Page", printpictures::arrow(false));
    Command1[0]->setToolButtonStyle(Qt::ToolButtonIconOnly);
    Command1[0]->setGeometry(px(45), px(2580), px(225), px(345));
    Command1[1] = sideButton(Picture2, QString(), "Next Page", printpictures::arrow(true));
    Command1[1]->setToolButtonStyle(Qt::ToolButtonIconOnly);
    Command1[1]->setGeometry(px(285), px(2580), px(225), px(345));
    cmdGoTo = sideButton(Picture2, "&Goto", "Goto Page", QIcon());
    cmdGoTo->setGeometry(px(45), px(2955), px(465), px(510));

    // Go-to panel
    picGoto = new QFrame(this);
    picGoto->setFrameShape(QFrame::Box);
    picGoto->setAutoFillBackground(true);
    picGoto->resize(px(3120), px(810));
    picGoto->hide();
    Label5 = new QLabel("Goto Page#", picGoto);
    Label5->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label5->setStyleSheet("color: palette(light)");
    Label5->setGeometry(px(120), px(105), px(1080), px(630));
    txtGoto = new NumberBox(picGoto);
    txtGoto->setText("1");
    txtGoto->setGeometry(px(1305), px(105), px(1590), px(315));
    cmdGotoOK = new QPushButton("Ok", picGoto);
    // Push buttons in a dialog otherwise react to Enter pressed in another control; eventFilter
    // handles Enter in the go-to box itself.
    cmdGotoOK->setAutoDefault(false);
    cmdGotoOK->setGeometry(px(2100), px(465), px(780), px(300));

    // Print panel
    picPrintOptions = new QFrame(this);
    picPrintOptions->setFrameShape(QFrame::Box);
    picPrintOptions->setAutoFillBackground(true);
    picPrintOptions->hide();
    auto* panel = new QVBoxLayout(picPrintOptions);
    panel->setContentsMargins(8, 6, 8, 8);
    panel->setSpacing(5);
    Label3 = new QLabel("Print Options");
    QFont title = printfonts::make("MS Sans Serif", 12, true);
    title.setHintingPreference(QFont::PreferDefaultHinting);
    Label3->setFont(title);
    Label3->setAlignment(Qt::AlignCenter);
    Label3->setStyleSheet("color: palette(button); border: 1px solid palette(light); padding: 2px");
    panel->addWidget(Label3);
    QFont rowFont = printfonts::make("MS Sans Serif", 8.25, true);
    rowFont.setHintingPreference(QFont::PreferDefaultHinting);
    const char* captions[5] = {"Copy page to clipboard", "Print Current Page", "Print Pages", "Print All",
                               "Copy all pages to a Folder"};
    QHBoxLayout* rows[5];
    // The row number is the value PrintOption takes: 0 clipboard, 1 current page, 2 page range, 3
    // everything, 4 folder. cmdPrint_Click switches on these numbers, so captions and cases must
    // keep the same order.
    for (int i = 0; i < 5; ++i) {
        optPrint[i] = new QLabel;
        optPrint[i]->setPixmap(printpictures::bullet(false));
        optText[i] = new QLabel(captions[i]);
        optText[i]->setFont(rowFont);
        optText[i]->setStyleSheet("color: palette(light)");
        rows[i] = new QHBoxLayout;
        rows[i]->addWidget(optPrint[i]);
        rows[i]->addWidget(optText[i]);
    }
    txtFrom = new NumberBox;
    txtFrom->setText("1");
    txtFrom->setAlignment(Qt::AlignRight);
    txtFrom->setFixedSize(px(420) + 8, px(285));
    Label2 = new QLabel("To");
    Label2->setStyleSheet("color: white");
    txtTo = new NumberBox;
    txtTo->setText("1");
    txtTo->setAlignment(Qt::AlignRight);
    txtTo->setFixedSize(px(420) + 8, px(285));
    rows[2]->addWidget(txtFrom);
    rows[2]->addWidget(Label2);
    rows[2]->addWidget(txtTo);
    // The order on screen differs from the numbering: the folder row comes first but stays number
    // 4.
    for (int i : {4, 0, 1, 2, 3}) {
        rows[i]->addStretch();
        panel->addLayout(rows[i]);
    }
    lblPrintingPg = new QLabel;
    lblPrintingPg->setAlignment(Qt::AlignCenter);
    lblPrintingPg->setAutoFillBackground(true);
    lblPrintingPg->setStyleSheet("background: palette(window)");
    lblPrintingPg->hide();
    panel->addWidget(lblPrintingPg);
    cmdPrint = new QPushButton("Ok");
    cmdPrint->setAutoDefault(false);
    panel->addWidget(cmdPrint, 0, Qt::AlignHCenter);
    // The panel is at least 212 by 176 pixels and grows when the fonts need more room.
    picPrintOptions->resize(std::max(px(3180), picPrintOptions->sizeHint().width()),
                            std::max(px(2640), picPrintOptions->sizeHint().height()));

    connect(cmd_quit, &QToolButton::clicked, this, &frmMultiPgPreview::cmd_quit_Click);
    connect(cmd_print, &QToolButton::clicked, this, &frmMultiPgPreview::cmd_print_Click);
    connect(cmdFullPage, &QToolButton::clicked, this, &frmMultiPgPreview::cmdFullPage_Click);
    connect(Command1[0], &QToolButton::clicked, this, [this] { Command1_Click(0); });
    connect(Command1[1], &QToolButton::clicked, this, [this] { Command1_Click(1); });
    connect(cmdGoTo, &QToolButton::clicked, this, &frmMultiPgPreview::cmdGoTo_Click);
    connect(cmdGotoOK, &QPushButton::clicked, this, &frmMultiPgPreview::cmdGotoOK_Click);
    connect(txtGoto, &QLineEdit::textChanged, this, &frmMultiPgPreview::txtGoto_Change);
    connect(VScroll1, &QScrollBar::valueChanged, this, &frmMultiPgPreview::VScroll1_Change);
    connect(HScroll1, &QScrollBar::valueChanged, this, &frmMultiPgPreview::HScroll1_Change);
    connect(txtFrom, &QLineEdit::textChanged, this, &frmMultiPgPreview::txtFrom_Change);
    connect(txtTo, &QLineEdit::textChanged, this, &frmMultiPgPreview::txtTo_Change);
    connect(cmdPrint, &QPushButton::clicked, this, &frmMultiPgPreview::cmdPrint_Click);
    qApp->installEventFilter(this);  // sees every key and click of its controls first

    // Load: the whole screen, the page at the top-left corner.
    ErrorTail(kPlace, [&] {
        const QRect screen = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->geometry()
                                                              : QRect(0, 0, 1024, 768);
        setGeometry(screen);
        // A hidden window gets its resize event when it is shown, so the controls are placed here
        // without waiting for it.
        layoutControls();
    });
    // PageNumber is the index of the last page, not the count: 5 pages give 4. An empty set gives
    // 0, the same as a single page.
    PageNumber = std::max(0, pages_->count() - 1);
    skipFailure([&] { loadPage(0); });
    // An arrow key scrolls by a twentieth of the page's height or a fortieth of its width.
    VScroll1->setSingleStep(std::max(1, int(std::lround(0.05 * Picture1->height()))));
    HScroll1->setSingleStep(std::max(1, int(std::lround(0.025 * Picture1->width()))));
}

// Taken off first, so that events sent while the window is torn down no longer pass through its
// filter.
frmMultiPgPreview::~frmMultiPgPreview() { qApp->removeEventFilter(this); }

int frmMultiPgPreview::sideBarWidth() const { return Picture2->width(); }

// The side bar keeps its fixed width at the right edge and the page area takes the rest, never
// less than 0 in a very narrow window.
void frmMultiPgPreview::layoutControls() {
    const int w = width(), h = height();
    Picture2->setGeometry(w - sideBarWidth(), 0, sideBarWidth(), h);
    pageArea->setGeometry(0, 0, std::max(0, w - sideBarWidth()), h);
}

void frmMultiPgPreview::resizeEvent(QResizeEvent* e) {
    QDialog::resizeEvent(e);
    layoutControls();
}

// The scroll area shows a bar when its page does not fit: when the bar has a range.
bool frmMultiPgPreview::horizontalBarShown() const { return HScroll1->maximum() > HScroll1->minimum(); }

bool frmMultiPgPreview::event(QEvent* e) {
    // This comes with each activation, not just the first, so the label and the focus are also set
    // again when the user returns from another window.
    if (e->type() == QEvent::WindowActivate) Form_Activate();
    return QDialog::event(e);
}

// ---------------------------------------------------------------------------------------------
// Showing pages

void frmMultiPgPreview::loadPage(int index) {
    // Replaces the image that the fit view, the clipboard and the printing use. Code that loads
    // another page for its own work has to load CurrentPage again afterwards.
    surface().load(pages_->file(index));
    Picture1->refresh();
}

// The page index counts from 0 and is not limited here, so the caller must pass one that exists.
// CurrentPage changes before the load, so the label and the next step follow the requested page.
// UpdatePageInfo has to come after the load because it may redraw the fit view from the new image.
void frmMultiPgPreview::showPage(int page, Turn how) {
    CurrentPage = page;
    // The focus was in the go-to box, which is hidden below; the picture takes it so that the
    // navigation keys work at once.
    if (how == Turn::GoTo) Picture1->setFocus();
    skipFailure([&] { loadPage(CurrentPage); });
    picPrintOptions->hide();
    picGoto->hide();
    VScroll1->setValue(0);
    HScroll1->setValue(0);
    UpdatePageInfo();
}

void frmMultiPgPreview::Command1_Click(int Index) {
    skipFailure([&] {
        // The step stops at both ends: "next" on the last page and "previous" on the first show
        // the same page again.
        const int page = Index == 1 ? std::min(CurrentPage + 1, PageNumber) : std::max(CurrentPage - 1, 0);
        showPage(page, Turn::Step);
    });
}

void frmMultiPgPreview::UpdatePageInfo() {
    ErrorTail(kPlace, [&] {
        // Both numbers are shown counting from 1: index 0 with a last index of 4 reads "1 -- of --
        // 5".
        Label1->setText(QString("%1\r\n-- of --\r\n%2").arg(CurrentPage + 1).arg(PageNumber + 1));
        // The fit view is a scaled copy of the page, so it does not follow a page change until it
        // is drawn again.
        if (!picFullPage->isHidden()) drawFitView();
    });
}

void frmMultiPgPreview::Form_Activate() {
    ErrorTail(kPlace, [&] {
        unsetCursor();
        UpdatePageInfo();
        cmdFullPage->setIcon(QIcon(printpictures::fit(false)));
        Label5->setText(QString("Goto Page#\r\n(1 to %1)").arg(PageNumber + 1));
        Picture1->setFocus();
    });
}

void frmMultiPgPreview::Form_Click() {
    ErrorTail(kPlace, [&] {
        picPrintOptions->hide();
        picGoto->hide();
    });
}

void frmMultiPgPreview::Picture1_Click() { Form_Click(); }

void frmMultiPgPreview::mousePressEvent(QMouseEvent* e) {
    QDialog::mousePressEvent(e);
    Form_Click();
}

void frmMultiPgPreview::stepBar(QScrollBar* bar, int direction) {
    // A step that would pass the end is dropped, not shortened: at 90 of 100 with a step of 20 the
    // bar stays at 90.
    const int v = bar->value() + direction * bar->singleStep();
    if (v < bar->minimum() || v > bar->maximum()) return;  // the bar refuses the value
    bar->setValue(v);
}

void frmMultiPgPreview::HandleNavKey(int KeyCode) {
    skipFailure([&] {
        switch (KeyCode) {
            case 33:
                Command1_Click(0);
                break;
            case 34:
                Command1_Click(1);
                break;
            case 35:
                showPage(PageNumber, Turn::FirstOrLast);
                break;
            case 36:
                showPage(0, Turn::FirstOrLast);
                break;
            case 37:
                // Left and Right scroll while the page is wider than the view. When it fits, there
                // is nothing to scroll and they turn the page instead.
                if (horizontalBarShown())
                    stepBar(HScroll1, -1);
                else
                    Command1_Click(0);
                break;
            case 38:
                stepBar(VScroll1, -1);
                break;
            case 39:
                if (horizontalBarShown())
                    stepBar(HScroll1, 1);
                else
                    Command1_Click(1);
                break;
            case 40:
                stepBar(VScroll1, 1);
                break;
            case 71:
                cmdGoTo_Click();
                break;
        }
    });
}

// Handles keys released while a scroll bar has the focus. Page Up and Page Down turn pages from
// the horizontal bar; from the vertical one they act as Left and Right, which scroll sideways if
// the page is too wide and turn pages otherwise. Arrow keys are passed on when they point across
// the bar, not along it.
void frmMultiPgPreview::scrollBarKey(QScrollBar* bar, int keyCode) {
    const bool horizontal = bar == HScroll1;
    switch (keyCode) {
        case 33:
            if (horizontal)
                HandleNavKey(33);
            else
                HandleNavKey(37);
            break;
        case 34:
            if (horizontal)
                HandleNavKey(34);
            else
                HandleNavKey(39);
            break;
        case 35:
        case 36:
        case 71:
            HandleNavKey(keyCode);
            break;
        case 37:
        case 39:
            if (!horizontal) HandleNavKey(keyCode);
            break;
        case 38:
        case 40:
            if (horizontal) HandleNavKey(keyCode);
            break;
    }
}

void frmMultiPgPreview::VScroll1_Change() {
    // Moving a bar gives the focus back to the page, so that the keys keep working there. In the
    // fit view the picture is hidden and must not take the focus from the label.
    if (Picture1->isVisibleTo(this)) Picture1->setFocus();
}

void frmMultiPgPreview::HScroll1_Change() {
    if (Picture1->isVisibleTo(this)) Picture1->setFocus();
}

void frmMultiPgPreview::Picture1_MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, QPoint at) {
    // A drag begins with the plain left button; with Shift, Ctrl or another button held the start
    // point stays as it was.
    if (button != Qt::LeftButton || shift != Qt::NoModifier) return;
    pressPoint_ = at;
    setCursor(Qt::SizeAllCursor);
}

// Dragging moves the page with the pointer, as far as the scroll bars reach.
void frmMultiPgPreview::Picture1_MouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers shift, QPoint at) {
    if (buttons != Qt::LeftButton || shift != Qt::NoModifier) return;
    // Positions are relative to the picture, which moves along with the scrolling. Pressed at 300
    // and moved down to 320, the bar goes back by 20, the picture shifts down by 20 and the
    // pointer is at 300 again. That is why pressPoint_ is not updated during the drag.
    VScroll1->setValue(VScroll1->value() - (at.y() - pressPoint_.y()));
    if (horizontalBarShown()) HScroll1->setValue(HScroll1->value() - (at.x() - pressPoint_.x()));
}

void frmMultiPgPreview::Picture1_MouseUp(Qt::MouseButton, Qt::KeyboardModifiers, QPoint) { unsetCursor(); }

// ---------------------------------------------------------------------------------------------
// Fit view

void frmMultiPgPreview::cmdFullPage_Click() {
    ErrorTail(kPlace, [&] {
        // The button has already toggled when its click arrives, so an unchecked state here means
        // that the user is leaving the fit view.
        if (!cmdFullPage->isChecked()) {
            Picture1->show();
            Picture1->setFocus();
            picFullPage->hide();
            cmdFullPage->setIcon(QIcon(printpictures::fit(false)));
            return;
        }
        drawFitView();
    });
}

// Draws the loaded page, scaled and centred, into a label that takes the place of the scrolling
// picture. It runs on entering the fit view and again from UpdatePageInfo while that view is open.
void frmMultiPgPreview::drawFitView() {
    {
        // The inner block ends the busy pointer before unsetCursor runs below.
        kit::BusyPointer busy;
        QCoreApplication::processEvents();
        cmdFullPage->setIcon(QIcon(printpictures::fit(true)));
        picFullPage->clear();
        const int space = width() - sideBarWidth();
        QRect box;
        // A page that fits across the view gets an upright box, a wider one a lying box. In a 1920
        // by 1080 window the side bar leaves 1883 pixels: the upright box is 1074 high, int(1074 *
        // 0.773) = 830 wide, and starts at 526.
        if (!horizontalBarShown()) {
            const int h = height() - px(100);
            const int w = int(h * 0.773);
            box = QRect((space - w) / 2, 0, w, h);
        } else {
            const int w = space - px(100);
            box = QRect(px(50), px(50), w, int(w * 0.773));
        }
        const QImage& page = surface().image();
        // Height over width of the page decides which side limits the scale. For a box of 830 by
        // 1074 (1.29) and a page ratio of 1.2 the page takes the full width, is 996 high and
        // starts 39 from the top. An empty image gives 0 and so takes the branch that does not
        // divide by the ratio.
        const double a = double(page.height()) / std::max(1, page.width());
        QRectF drawn;
        if (double(box.height()) / box.width() > a)
            drawn = QRectF(0, (box.height() - box.width() * a) / 2, box.width(), box.width() * a);
        else
            drawn = QRectF((box.width() - box.height() / a) / 2, 0, box.height() / a, box.height());
        QImage fit(box.size(), QImage::Format_RGB32);
        fit.fill(palette().color(QPalette::Window));
        QPainter p(&fit);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(drawn, page);
        // The painter has to let go of the image before it is turned into a pixmap.
        p.end();
        picFullPage->setGeometry(box);
        picFullPage->setPixmap(QPixmap::fromImage(fit));
        picGoto->hide();
        Picture1->hide();
        picFullPage->show();
        picFullPage->raise();
        picFullPage->setFocus();
    }
    unsetCursor();
}

// ---------------------------------------------------------------------------------------------
// Go-to panel

void frmMultiPgPreview::openGoto() {
    picGoto->move(width() - (picGoto->width() + sideBarWidth() + px(50)), cmdGoTo->y());
    picGoto->show();
    picGoto->raise();
    // The box counts pages from 1 while CurrentPage counts from 0. The number is then selected, so
    // that typing replaces it.
    txtGoto->setText(QString::number(CurrentPage + 1));
    txtGoto->selectAll();
    txtGoto->setFocus();
}

void frmMultiPgPreview::cmdGoTo_Click() {
    ErrorTail(kPlace, [&] { openGoto(); });
}

void frmMultiPgPreview::txtGoto_Change() {
    ErrorTail(kPlace, [&] {
        // With 5 pages, typing 12 turns into 5. Setting the text calls this handler again, and
        // that second pass finds the value within the limit and stops.
        if (leadingNumber(txtGoto->text()) > PageNumber + 1)
            txtGoto->setText(QString::number(PageNumber + 1));
    });
}

void frmMultiPgPreview::cmdGotoOK_Click() {
    skipFailure([&] {
        txtGoto->setFocus();
        const int n = int(num::roundHalfEven(leadingNumber(txtGoto->text())));
        // An empty box or a 0 names no page: nothing is shown and the panel stays open for another
        // try.
        if (n == 0) return;
        showPage(std::min(n - 1, PageNumber), Turn::GoTo);
    });
}

// ---------------------------------------------------------------------------------------------
// Keys and mouse

bool frmMultiPgPreview::filterNumericKey(QLineEdit* box, QKeyEvent* key) {
    // Editing and control keys are let through; the result true means that the key is swallowed.
    if (key->key() == Qt::Key_Backspace || key->text().isEmpty() || key->text()[0].unicode() < 32)
        return false;
    const QChar c = key->text()[0];
    if (c == '-' || c == '.') return true;
    double v = 0;
    // The character is refused when the text with it added no longer reads as a number: after "12"
    // a "3" passes and an "x" does not.
    return !num::tryParse(box->text() + c, &v);
}

// Returning true keeps the event from its control, returning false hands it on. Key presses are
// dealt with first, then releases, then the mouse on the page, then clicks on the print options,
// so the order of the tests decides who gets an event.
bool frmMultiPgPreview::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        auto* widget = qobject_cast<QWidget*>(watched);
        // The filter sits on the application and so sees the keys of other windows too; those go
        // on without being touched.
        if (!widget || widget->window() != this) return QDialog::eventFilter(watched, event);
        // The window sees every key first: g opens the go-to panel wherever the focus is.
        if ((key->text() == "g" || key->text() == "G") &&
            !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            cmdGoTo_Click();
            return true;
        }
        if (watched == txtGoto) {
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                // Enter confirms the page here and is swallowed, so that the dialog does not act
                // on it as well.
                cmdGotoOK_Click();
                return true;
            }
            if (key->key() == Qt::Key_Backspace || key->text().isEmpty()) return false;
            return !key->text()[0].isDigit();
        }
        if (watched == txtFrom || watched == txtTo) {
            auto* box = static_cast<QLineEdit*>(watched);
            if (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down) {
                ErrorTail(kPlace, [&] {
                    // Up and Down count the page number by one. Setting the text calls the box's
                    // change handler, which brings the result back within the allowed range.
                    const double v = leadingNumber(box->text()) + (key->key() == Qt::Key_Up ? 1 : -1);
                    box->setText(num::plainText(v));
                });
                return true;
            }
            bool refused = false;
            ErrorTail(kPlace, [&] { refused = filterNumericKey(box, key); });
            return refused;
        }
        // The page's keys act when released: the scroll area does not step on the press too.
        return watched == Picture1 && navKeyCode(key->key()) != 0;
    }
    if (type == QEvent::KeyRelease) {
        const int code = navKeyCode(static_cast<QKeyEvent*>(event)->key());
        if (code == 0) return false;
        if (watched == Picture1 || watched == picFullPage) {
            // In the fit view the keys arrive at the label, so it is handled like the picture;
            // page turns then redraw the scaled page.
            HandleNavKey(code);
            return true;
        }
        if (watched == VScroll1 || watched == HScroll1) {
            scrollBarKey(static_cast<QScrollBar*>(watched), code);
            return false;
        }
        return false;
    }
    if (watched == Picture1 && (type == QEvent::MouseButtonPress || type == QEvent::MouseMove ||
                                type == QEvent::MouseButtonRelease)) {
        auto* m = static_cast<QMouseEvent*>(event);
        if (type == QEvent::MouseButtonPress) {
            Picture1_MouseDown(m->button(), m->modifiers(), m->pos());
        } else if (type == QEvent::MouseMove) {
            Picture1_MouseMove(m->buttons(), m->modifiers(), m->pos());
        } else {
            // A release ends the drag and also counts as a click on the page, which closes an open
            // panel.
            Picture1_MouseUp(m->button(), m->modifiers(), m->pos());
            Picture1_Click();
        }
        return false;
    }
    if (type == QEvent::MouseButtonRelease) {
        // The options are plain labels without a click signal of their own; a release on either
        // the bullet or its caption selects the row.
        for (int i = 0; i < 5; ++i)
            if (watched == optPrint[i] || watched == optText[i]) {
                optPrint_Click(i);
                return true;
            }
    }
    if (type == QEvent::FocusIn && (watched == txtFrom || watched == txtTo)) {
        auto* box = static_cast<QLineEdit*>(watched);
        // The filter runs before the box handles the event, and a mouse click would then place the
        // cursor and drop the selection. The queued call selects the text after that.
        QMetaObject::invokeMethod(box, &QLineEdit::selectAll, Qt::QueuedConnection);
    }
    return QDialog::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------------------------
// Leaving

void frmMultiPgPreview::cmd_quit_Click() {
    ErrorTail(kPlace, [&] {
        // Tells the opener that the user left without asking for the whole document to be printed.
        printAll_ = false;
        Unload();
    });
}

// Escape reaches a dialog as reject; sending it through the exit button's code makes sure that the
// page files are removed then too.
void frmMultiPgPreview::reject() { cmd_quit_Click(); }

void frmMultiPgPreview::closeEvent(QCloseEvent* e) {
    // Once Unload has run, the exit code must not run again: it would set printAll_ back to false
    // after "Print All".
    if (!unloaded_) cmd_quit_Click();
    e->accept();
}

void frmMultiPgPreview::Unload() {
    if (unloaded_) return;
    // Set before the work starts, so that a second call coming from within done returns at once.
    unloaded_ = true;
    const QString folder = pages_->folder();
    if (!pages_->remove())
        LoadError(kPlace, "75",
                  "Path/File access error: the page files in " + folder + " could not all be removed");
    PageNumber = 0;
    CurrentPage = 0;
    // The result is the same for "Exit" and "Print All", so printAll_ is what tells them apart.
    done(QDialog::Rejected);
    // Unload runs inside the handlers of the window's own buttons, so the deletion has to wait for
    // the event loop.
    if (testAttribute(Qt::WA_DeleteOnClose)) deleteLater();
}

// ---------------------------------------------------------------------------------------------
// The print panel

void frmMultiPgPreview::cmd_print_Click() {
    ErrorTail(kPlace, [&] {
        // Opening the panel offers the last page as the end of the range and selects "Print All"
        // (3); the start keeps what was entered before.
        txtTo->setText(QString::number(PageNumber + 1));
        optPrint_Click(3);
        picGoto->hide();
        picPrintOptions->move(width() - (picPrintOptions->width() + sideBarWidth() + px(50)), px(615));
        picPrintOptions->show();
        picPrintOptions->raise();
    });
}

void frmMultiPgPreview::optPrint_Click(int Index) {
    ErrorTail(kPlace, [&] {
        PrintOption = Index;
        for (int i = 0; i < 5; ++i) optPrint[i]->setPixmap(printpictures::bullet(i == Index));
    });
}

void frmMultiPgPreview::txtFrom_Change() {
    ErrorTail(kPlace, [&] {
        // With an end of 5, a start of 0 becomes 1 and a start of 8 becomes 5. Each correction
        // calls this handler again with the new text.
        if (leadingNumber(txtFrom->text()) < 1) txtFrom->setText("1");
        if (leadingNumber(txtTo->text()) < leadingNumber(txtFrom->text())) txtFrom->setText(txtTo->text());
    });
}

void frmMultiPgPreview::txtTo_Change() {
    ErrorTail(kPlace, [&] {
        // With 5 pages and a start of 3, an end of 9 becomes 5 and an end of 2 becomes 3.
        if (leadingNumber(txtTo->text()) > PageNumber + 1) txtTo->setText(QString::number(PageNumber + 1));
        if (leadingNumber(txtFrom->text()) > leadingNumber(txtTo->text())) txtTo->setText(txtFrom->text());
    });
}

void frmMultiPgPreview::setProgress(const QString& text) {
    lblPrintingPg->setText(text);
    // Painted at once, because the loops that print and copy do not return to the event loop
    // between pages.
    lblPrintingPg->repaint();
}

void frmMultiPgPreview::restorePrintPanel() {
    picPrintOptions->setEnabled(true);
    cmdPrint->show();
    picPrintOptions->hide();
    lblPrintingPg->hide();
}

void frmMultiPgPreview::cmdPrint_Click() {
    // A disabled panel takes no second click while the work runs.
    picPrintOptions->setEnabled(false);
    lblPrintingPg->show();
    cmdPrint->hide();
    bool closing = false;
    ErrorTail(kPlace, [&] {
        switch (PrintOption) {
            case 0: {
                QClipboard* clipboard = QGuiApplication::clipboard();
                clipboard->clear();
                clipboard->setImage(surface().image());
                break;
            }
            case 1:
                setProgress(QString("Printing page %1").arg(CurrentPage + 1));
                PrintPagePicture();
                break;
            case 2: {
                // The boxes count from 1 and the loop from 0: "2" to "4" prints the indexes 1, 2
                // and 3. A range box holding the same number twice prints one page.
                const int first = int(num::roundHalfEven(leadingNumber(txtFrom->text()) - 1));
                const int last = int(num::roundHalfEven(leadingNumber(txtTo->text()) - 1));
                for (int i = first; i <= last; ++i) {
                    setProgress(QString("Printing page %1 of %2").arg(i + 1).arg(txtTo->text()));
                    loadPage(i);
                    PrintPagePicture();
                }
                // The loop left its last page in the surface, so the page on view is loaded again.
                loadPage(CurrentPage);
                break;
            }
            case 4: {
                const QVariant folder = BrowseForFolder(this, "Select a Directory:");
                // A null answer means that no folder was given, and nothing is copied.
                if (!folder.isNull()) cmdOpen_Click(folder.toString());
                break;
            }
            default:
                closing = true;
                // Option 3 ends here. The pages are not printed by this window: it sets the flag
                // and closes, and the opener acts on it. The flag is set before Unload because
                // done already announces the end of the dialog.
                printAll_ = true;
                Unload();
                return;
        }
    });
    // After Unload the window is on its way out and its panel is left alone.
    if (!closing) restorePrintPanel();
}

// Sends the image in the surface as a print job of its own, so a range of three pages makes three
// jobs. The caller has to load the wanted page first.
void frmMultiPgPreview::PrintPagePicture() {
    ErrorTail(kPlace, [&] {
        kit::BusyPointer busy;
        DrawTarget& printer = Printers::current().target();
        printer.setDocumentName(pages_->title());
        const QImage& page = surface().image();
        // The page's drawing area fills the printable area; its border falls outside.
        const double areaW = page.width() / ImageTarget::kDpi - ImageTarget::kBorder;
        const double areaH = page.height() / ImageTarget::kDpi - ImageTarget::kBorder;
        try {
            // Width and height are scaled separately so that the drawing area fills the printable
            // area exactly: 7.6 inches for an area of 8 give a factor of 0.95. Starting half a
            // scaled border left of and above the origin puts the corner of the drawing area at 0,
            // 0.
            const double sx = printer.scaleWidth() / areaW, sy = printer.scaleHeight() / areaH;
            printer.paintPicture(page, -ImageTarget::kBorder / 2 * sx, -ImageTarget::kBorder / 2 * sy,
                                 page.width() / ImageTarget::kDpi * sx,
                                 page.height() / ImageTarget::kDpi * sy);
            printer.endDoc();
        } catch (...) {
            printer.abortDoc();  // nothing of a failed page is kept
            throw;
        }
    });
}

// Makes a file name from the document title: "Sales: May" gives "Sales_ May". Characters that
// Windows does not allow in names and control characters become underscores; an empty title or one
// with a backslash, like a path, gives "PPview".
QString frmMultiPgPreview::jpegBaseName() const {
    QString base = pages_->title().trimmed();
    if (base.isEmpty() || base.contains('\\')) return QStringLiteral("PPview");
    for (QChar& c : base)
        if (c.unicode() < 32 || QStringLiteral("/:*?\"<>|").contains(c)) c = '_';
    if (base == "." || base == "..") return QStringLiteral("PPview");
    return base;
}

// Writes the pages as numbered JPEG files: three pages titled "Invoice" become Invoice1.jpg to
// Invoice3.jpg. The pages are read from their own files and not through the surface, so the page
// on view stays loaded.
void frmMultiPgPreview::cmdOpen_Click(const QString& folder) {
    picPrintOptions->show();
    picPrintOptions->setEnabled(false);
    lblPrintingPg->show();
    cmdPrint->hide();
    ErrorTail(kPlace, [&] {
        // Lets the window repaint after the folder dialog before the copying keeps it busy.
        QCoreApplication::processEvents();
        const QString base = jpegBaseName();
        // The copies are put in place together once all are written: a failure leaves every
        // earlier copy of their names as it was.
        SaveFileSet copies;
        QStringList targets;
        // The page number comes from the place of the name in the list, so a failure that concerns
        // an earlier file is reported with that file's page.
        auto failed = [&](const QString& target, const QString& problem) {
            MsgBox(QString("Page %1 could not be copied to %2: %3")
                       .arg(targets.indexOf(target) + 1)
                       .arg(target, problem),
                   int(mb::Exclamation));
        };
        for (int i = 0; i <= PageNumber; ++i) {
            setProgress(QString("Copying page %1").arg(i + 1));
            // The name goes into the list before the first step that can fail, since the message
            // looks it up there.
            targets.append(QDir(folder).filePath(base + QString::number(i + 1) + ".jpg"));
            QImage page;
            QByteArray jpeg;
            // The JPEG is built in memory, so the file set receives complete data for a page or
            // none.
            QBuffer buffer(&jpeg);
            buffer.open(QIODevice::WriteOnly);
            QImageWriter writer(&buffer, "jpeg");
            writer.setQuality(100);
            // The return leaves the lambda, not the method, so the panel is still restored below.
            if (!page.load(pages_->file(i))) return failed(targets.last(), "the page could not be read");
            if (!writer.write(page)) return failed(targets.last(), writer.errorString());
            if (!copies.add(targets.last(), jpeg)) return failed(copies.failedFile(), copies.reason());
        }
        if (!copies.finish()) failed(copies.failedFile(), copies.reason());
    });
    restorePrintPanel();
}
