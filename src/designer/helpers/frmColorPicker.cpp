/*
 * Builds a small fixed-size tool window of 48 colour swatches and hands the chosen colour on as
 * decimal text in a global string. A swatch click goes from ClickLabel's release handler through
 * its clicked signal to lblColor_Click, which keeps the colour in selected_ and repaints the
 * sample bar. Only cmdSelect_Click copies selected_ to gSelectedColor, so closing in another way
 * leaves the earlier choice in place. The window deletes itself on close, so it has to be created
 * on the heap and its pointer not used afterwards.
 */
#include "designer/helpers/frmColorPicker.h"

#include <QMouseEvent>
#include <QPushButton>

#include "common/errorreport.h"
#include "platform/print/drawtarget.h"
#include "platform/ui/widgetkit.h"

QString gSelectedColor;

namespace {
// Positions in the window's layout units (twips), shown at 15 to the pixel.
using kit::px;
QRect area(int left, int top, int width, int height) {
    return QRect(px(left), px(top), px(width), px(height));
}

QString background(long color) { return QString("background-color: %1;").arg(colorFromValue(color).name()); }

// Red, green, blue of each swatch, by index: six to a column, eight columns.
constexpr int kSwatches[48][3] = {
    {255, 255, 255}, {224, 224, 224}, {192, 192, 192}, {128, 128, 128}, {64, 64, 64},  {0, 0, 0},
    {255, 192, 192}, {255, 128, 128}, {255, 0, 0},     {192, 0, 0},     {128, 0, 0},   {64, 0, 0},
    {255, 224, 192}, {255, 192, 128}, {192, 64, 0},    {192, 64, 0},    {128, 64, 0},  {128, 64, 64},
    {255, 255, 192}, {255, 255, 128}, {255, 255, 0},   {192, 192, 0},   {128, 128, 0}, {64, 64, 0},
    {192, 255, 192}, {128, 255, 128}, {0, 255, 0},     {0, 192, 0},     {0, 128, 0},   {0, 64, 0},
    {192, 255, 255}, {128, 255, 255}, {0, 255, 255},   {0, 192, 192},   {0, 128, 128}, {0, 64, 64},
    {192, 192, 255}, {128, 128, 255}, {0, 0, 255},     {0, 0, 192},     {0, 0, 128},   {0, 0, 64},
    {255, 192, 255}, {255, 128, 255}, {255, 0, 255},   {192, 0, 192},   {128, 0, 128}, {64, 0, 64},
};
}  // namespace

// Qt sends the release to the label that took the press, even when the pointer has since left it;
// the rect() test drops such releases, so dragging off a swatch cancels the click.
void ClickLabel::mouseReleaseEvent(QMouseEvent* e) {
    QLabel::mouseReleaseEvent(e);
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) emit clicked();
}

// Index 12 is {255, 224, 192}: 255 + 57344 + 12582912 = 12640511. The index has to lie in 0 to 47.
long frmColorPicker::swatchColor(int index) {
    const int* c = kSwatches[index];
    return c[0] + 256L * c[1] + 65536L * c[2];
}

frmColorPicker::frmColorPicker(QWidget* owner) : QDialog(owner) {
    setObjectName("frmColorPicker");
    setWindowTitle("Select Color");
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setAutoFillBackground(true);
    // The type selector keeps the white to the window itself; a bare rule would pass down to the
    // child widgets.
    setStyleSheet("frmColorPicker { background-color: white; }");
    setFixedSize(px(5085), px(4845));

    QFont title("MS Sans Serif");
    title.setStyleHint(QFont::SansSerif);
    title.setPointSizeF(13.5);
    title.setBold(true);
    Label1 = new QLabel("Select Color", this);
    Label1->setObjectName("Label1");
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setFont(title);
    Label1->setGeometry(area(120, 120, 4815, 375));

    for (int c = 0; c < 8; ++c) {
        for (int r = 0; r < 6; ++r) {
            // Counts down each column as kSwatches does: column 1, row 2 is index 8, pure red, at
            // 720, 1560 twips. Swatches are 15 twips, one pixel, larger than their spacing, so
            // neighbouring borders fall on each other.
            const int i = 6 * c + r;
            lblColor[i] = new ClickLabel(this);
            lblColor[i]->setObjectName(QString("lblColor%1").arg(i));
            lblColor[i]->setGeometry(area(120 + 600 * c, 600 + 480 * r, 615, 495));
            lblColor[i]->setStyleSheet(background(swatchColor(i)) + " border: 1px solid black;");
            connect(lblColor[i], &ClickLabel::clicked, this, [this, i] { lblColor_Click(i); });
        }
    }

    QFont small("MS Sans Serif");
    small.setStyleHint(QFont::SansSerif);
    small.setPointSizeF(9.75);
    small.setBold(true);
    Label2 = new QLabel("Selected Color", this);
    Label2->setObjectName("Label2");
    Label2->setFont(small);
    Label2->setGeometry(area(120, 3600, 1935, 255));

    lblSelected = new QLabel(this);
    lblSelected->setObjectName("lblSelected");
    lblSelected->setGeometry(area(1920, 3600, 3015, 255));
    // selected_ starts as white, so Continue without a swatch click confirms 16777215.
    lblSelected->setStyleSheet(background(selected_));

    cmdSelect = new QPushButton("Continue", this);
    cmdSelect->setObjectName("cmdSelect");
    cmdSelect->setGeometry(area(120, 4080, 2175, 615));
    cmdCancel = new QPushButton("Cancel", this);
    cmdCancel->setObjectName("cmdCancel");
    cmdCancel->setGeometry(area(2760, 4080, 2175, 615));
    // Enter would otherwise press one of them, as QDialog makes its push buttons auto-default.
    for (QPushButton* b : {cmdSelect, cmdCancel}) b->setAutoDefault(false);
    connect(cmdSelect, &QPushButton::clicked, this, &frmColorPicker::cmdSelect_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmColorPicker::cmdCancel_Click);

    // Relies on the size fixed above; without an owner the placement is left to the window system.
    if (owner) move(owner->mapToGlobal(owner->rect().center()) - rect().center());
}

void frmColorPicker::lblColor_Click(int Index) {
    ErrorTail("frmColorPicker", [&] {
        selected_ = swatchColor(Index);
        lblSelected->setStyleSheet(background(selected_));
    });
}

void frmColorPicker::cmdSelect_Click() {
    ErrorTail("frmColorPicker", [&] {
        gSelectedColor = QString::number(selected_);
        close();
    });
}

void frmColorPicker::cmdCancel_Click() {
    ErrorTail("frmColorPicker", [&] { close(); });
}
