/*
 * Shows a report's sections as white areas one below another, and lets the user select, move, size
 * and add controls with the mouse. setReport builds an area for each section and a widget for each
 * control. The areas pass their mouse events to pressed, moved and released, which share drag_,
 * dragRect_ and selected_. A drag writes straight into the report's control, and place then brings
 * its widget and the marks into line. The report holds twips and the widgets pixels, so positions
 * are converted on the way in and out.
 */
#include "designer/reportcanvas.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QRubberBand>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "platform/core/numbers.h"
#include "platform/report/layoutfile.h"

using report::Control;

namespace {

constexpr int kHandle = 7;     // pixels: the size handle of the selected control
constexpr int kLineReach = 3;  // pixels either side of a line that still hit it
const QColor kMark(0x1E, 0x5A, 0xC8);

double tx() { return clsDragControls::twipsPerPixelX(); }

// Controls are drawn as the report draws them: frames first, then pictures, lines and texts;
// within a layer, in the section's order.
int layerOf(const Control& c) {
    switch (c.kind()) {
        case Control::Shape:
        case Control::SubReport:
            return 0;
        case Control::Picture:
            return 1;
        case Control::Line:
            return 2;
        default:
            return 3;
    }
}

// A section's controls from the bottom of the drawing to its top.
std::vector<Control*> stacked(const report::Section& s) {
    // The pointers are borrowed from the section, which keeps the controls. restack goes through
    // the result forwards to raise the widgets, and pressed goes through it backwards to find the
    // topmost control. Both use this one order, so the control that is hit is the one seen on top.
    std::vector<Control*> out;
    for (const auto& c : s.controls()) out.push_back(c.get());
    // The sort has to be stable: controls of the same layer compare as equal and must keep the
    // section's order.
    std::stable_sort(out.begin(), out.end(),
                     [](Control* a, Control* b) { return layerOf(*a) < layerOf(*b); });
    return out;
}
double ty() { return clsDragControls::twipsPerPixelY(); }

// A control drawn on its section as the designer shows it: its frame, and its text, picture or
// kind. It takes no mouse events: its section's area handles them.
class ControlItem : public QWidget {
  public:
    ControlItem(Control& c, QWidget* parent) : QWidget(parent), c_(c) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        // A rectangle outlined with a one-pixel pen reaches one pixel past its width and height,
        // so it is made a pixel smaller to keep the frame inside the widget.
        const QRect r = rect().adjusted(0, 0, -1, -1);
        QString caption;
        switch (c_.kind()) {
            case Control::Label:
            case Control::TextBox: {
                auto& t = static_cast<report::TextControl&>(c_);
                if (t.backColor.isValid()) p.fillRect(r, t.backColor);
                QFont f(t.font.name);
                // Qt takes only point sizes above 0, so a control without a size is shown at 10
                // points.
                f.setPointSizeF(t.font.size > 0 ? t.font.size : 10);
                f.setBold(t.font.bold);
                f.setItalic(t.font.italic);
                f.setUnderline(t.font.underline);
                p.setFont(f);
                // A text box without text of its own shows the name of its data field, or else its
                // own name, in grey, so that it can still be told apart on the section.
                const bool own = c_.kind() == Control::Label || !t.text.isEmpty();
                p.setPen(own ? t.foreColor : QColor(Qt::gray));
                const int align = t.align == report::Align::Right    ? Qt::AlignRight
                                  : t.align == report::Align::Center ? Qt::AlignHCenter
                                                                     : Qt::AlignLeft;
                p.drawText(r, align | Qt::AlignTop | Qt::TextWordWrap,
                           own ? t.text : (t.dataField.isEmpty() ? c_.name() : t.dataField));
                break;
            }
            case Control::Picture: {
                const QImage& image = static_cast<report::Picture&>(c_).picture;
                if (!image.isNull())
                    p.drawImage(r, image);
                else
                    caption = "Picture";
                break;
            }
            case Control::Shape: {
                auto& s = static_cast<report::Shape&>(c_);
                if (s.fillColor.isValid()) p.fillRect(r, s.fillColor);
                p.setPen(s.lineColor.isValid() ? s.lineColor : QColor(Qt::black));
                p.drawRect(r);
                break;
            }
            case Control::SubReport: {
                p.fillRect(r, QColor(0xEE, 0xEE, 0xEE));
                const QString& name = static_cast<report::SubReport&>(c_).reportName;
                caption = "SubReport: " + c_.name() + (name.isEmpty() ? QString() : " (" + name + ")");
                break;
            }
            // Lines are shown by a LineControl instead of this widget, so there is nothing to draw
            // for them here.
            case Control::Line:
                break;
        }
        if (!caption.isEmpty()) {
            p.setPen(Qt::darkGray);
            p.drawText(r.adjusted(3, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, caption);
        }
        // Drawn last and for every kind, so that a control with no text or border of its own still
        // shows its extent.
        p.setPen(QPen(QColor(0xB0, 0xB0, 0xB0), 1, Qt::DotLine));
        p.setBrush(Qt::NoBrush);
        p.drawRect(r);
    }

  private:
    // Refers into the report, so the widget must be gone before its control is. setReport deletes
    // the widgets before it lets go of the old report.
    Control& c_;
};

// The bar above a section's area with the section's name.
class SectionTitle : public QWidget {
  public:
    explicit SectionTitle(QString text) : text_(std::move(text)) {}

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), QColor(0xD4, 0xD0, 0xC8));
        p.setPen(QColor(0x80, 0x80, 0x80));
        p.drawLine(0, height() - 1, width(), height() - 1);
        p.setPen(Qt::black);
        p.drawText(rect().adjusted(4, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, text_);
    }

  private:
    QString text_;
};

// The frame and the size handle around the selected control.
class Marks : public QWidget {
  public:
    // Presses on the handle fall through to the section's area, and pressed recognises the handle
    // by its position.
    explicit Marks(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_TransparentForMouseEvents); }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setPen(QPen(kMark, 1, Qt::DashLine));
        // place makes this widget larger than the control by 3 pixels at the left and top and 4 at
        // the right and bottom. For a control 100 pixels wide it is 107 wide: the frame runs from
        // 3 to 103, and the handle covers 100 to 106, centred on the frame's corner. Both places
        // must use the same figures.
        const int h = kHandle / 2;
        p.drawRect(rect().adjusted(h, h, -h - 1, -h - 1));
        p.fillRect(QRect(width() - kHandle, height() - kHandle, kHandle, kHandle), kMark);
    }
};

}  // namespace

// One section's area: white, as wide as the report's printed width and as high as the section.
class SectionArea : public QWidget {
  public:
    SectionArea(ReportCanvas& canvas, report::Section& s, QWidget* parent)
        : QWidget(parent), canvas_(canvas), section_(s) {
        setObjectName(s.name());
        setAutoFillBackground(true);
        QPalette pal = palette();
        pal.setColor(QPalette::Window, Qt::white);
        setPalette(pal);
        marks = new Marks(this);
        marks->hide();
    }
    report::Section& section() const { return section_; }
    // The widget of each control in this section. restack, rectOf and place use what they find
    // here without a null test, so a control has to be entered before they are called for it.
    QHash<Control*, QWidget*> items;
    Marks* marks;

  protected:
    void mousePressEvent(QMouseEvent* e) override {
        if (e->button() == Qt::LeftButton)
            canvas_.pressed(*this, e->position().toPoint(), e->globalPosition().toPoint());
    }
    // With mouse tracking off, as it is by default, moves arrive only while a button is held. Qt
    // sends them to the area where the press began, even outside its edges, so a drag stays with
    // its own section.
    void mouseMoveEvent(QMouseEvent* e) override { canvas_.moved(*this, e->position().toPoint()); }
    void mouseReleaseEvent(QMouseEvent* e) override {
        if (e->button() == Qt::LeftButton)
            canvas_.released(*this, e->position().toPoint(), e->globalPosition().toPoint());
    }

  private:
    ReportCanvas& canvas_;
    report::Section& section_;
};

ReportCanvas::ReportCanvas(QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto* bar = new QWidget;
    auto* buttons = new QHBoxLayout(bar);
    buttons->setContentsMargins(4, 2, 4, 2);
    tools_ = new QButtonGroup(this);
    tools_->setExclusive(true);
    const struct {
        int id;
        const char* caption;
    } choices[] = {{Pointer, "Pointer"},
                   {Control::Label, "Label"},
                   {Control::TextBox, "TextBox"},
                   {Control::Picture, "Picture"},
                   {Control::Line, "Line"},
                   {Control::Shape, "Shape"},
                   {Control::SubReport, "SubReport"}};
    for (const auto& t : choices) {
        auto* b = new QToolButton;
        b->setObjectName(QStringLiteral("tool") + t.caption);
        b->setText(t.caption);
        b->setCheckable(true);
        tools_->addButton(b, t.id + 1);  // the group keeps -1 for itself
        buttons->addWidget(b);
    }
    buttons->addStretch(1);
    tools_->button(Pointer + 1)->setChecked(true);
    connect(tools_, &QButtonGroup::idClicked, this, [this](int id) { tool_ = id - 1; });
    layout->addWidget(bar);

    auto* scroll = new QScrollArea;
    scroll->setBackgroundRole(QPalette::Dark);
    scroll->setWidgetResizable(true);
    page_ = new QWidget;
    bands_ = new QVBoxLayout(page_);
    bands_->setContentsMargins(8, 8, 8, 8);
    bands_->setSpacing(0);
    // The stretch stays last, because setReport inserts the sections before it. It takes up the
    // spare height and keeps them together at the top.
    bands_->addStretch(1);
    scroll->setWidget(page_);
    layout->addWidget(scroll, 1);
}

// Checking a button from code does not emit idClicked, so tool_ has to be set here as well. The
// ids are one higher than the tool numbers, as in the constructor.
void ReportCanvas::setTool(int tool) {
    if (QAbstractButton* b = tools_->button(tool + 1)) b->setChecked(true);
    tool_ = tool;
}

QWidget* ReportCanvas::toolButton(int tool) const { return tools_->button(tool + 1); }

void ReportCanvas::setReport(std::shared_ptr<report::Report> r) {
    selected_ = nullptr;
    drag_ = Drag::None;
    // The rubber band is a child of an area and would be deleted along with it, leaving band_
    // pointing at nothing. It therefore goes first.
    delete band_;
    band_ = nullptr;
    // The parent is the widget that holds both title and area, so deleting it takes the title, the
    // area and the control widgets along. This comes before report_ changes because those widgets
    // refer to the old report's sections and controls.
    for (SectionArea* a : areas_) delete a->parentWidget();
    areas_.clear();
    report_ = std::move(r);
    if (!report_) return;
    // At 15 twips to the pixel, a printed width of 9360 twips becomes 624 pixels.
    const int width = num::toInt32(report_->printWidth / tx());
    int at = 0;
    for (const auto& s : report_->sections()) {
        auto* band = new QWidget;
        auto* column = new QVBoxLayout(band);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        auto* title = new SectionTitle(s->name());
        title->setFixedSize(width, title->fontMetrics().height() + 4);
        auto* area = new SectionArea(*this, *s, band);
        area->setFixedSize(width, num::toInt32(s->height / ty()));
        column->addWidget(title);
        column->addWidget(area, 0, Qt::AlignLeft);
        bands_->insertWidget(at++, band, 0, Qt::AlignLeft);
        // The area has to be listed, and below each widget entered in items, before place is
        // called, since place finds the widget through both.
        areas_.append(area);
        for (const auto& c : s->controls()) {
            QWidget* item = c->kind() == Control::Line ? static_cast<QWidget*>(new LineControl(area))
                                                       : new ControlItem(*c, area);
            area->items.insert(c.get(), item);
            place(*c);
            item->show();
        }
        restack(*area);
    }
}

// Raises the widgets one after another from the bottom layer up, so the last one raised ends on
// top. The marks follow, so that no control hides the handle. Every control of the section needs
// its widget by now.
void ReportCanvas::restack(SectionArea& area) {
    for (Control* c : stacked(area.section())) area.items.value(c)->raise();
    area.marks->raise();
}

QWidget* ReportCanvas::sectionArea(const QString& name) const {
    for (SectionArea* a : areas_)
        if (a->section().name().compare(name, Qt::CaseInsensitive) == 0) return a;
    return nullptr;
}

// Searches the areas for the one whose items hold this control, and gives null for a control that
// is not on the canvas. The const_cast only serves the lookup, as the keys are not const.
SectionArea* ReportCanvas::areaOf(const Control& c) const {
    for (SectionArea* a : areas_)
        if (a->items.contains(const_cast<Control*>(&c))) return a;
    return nullptr;
}

// Gives the control's rectangle in twips of its section, which is the unit in which hits are
// tested and drags computed.
clsDragControls ReportCanvas::rectOf(const Control& c) const {
    clsDragControls r;
    if (c.kind() == Control::Line) {
        // Taken from the line as drawn, so that it keeps its direction when written back.
        if (SectionArea* a = areaOf(c)) r.SetRectToCtrl(*a->items.value(const_cast<Control*>(&c)));
        return r;
    }
    r.setLeft(num::toInt32(c.left));
    r.setTop(num::toInt32(c.top));
    // The right edge is rounded from the sum, not added up from rounded parts: left 100.4 and
    // width 50.4 give 151, where 100 + 50 would give 150.
    r.setRight(num::toInt32(c.left + c.width));
    r.setBottom(num::toInt32(c.top + c.height));
    return r;
}

// In pixels relative to the section's area; an empty rectangle when the control has no widget
// here.
QRect ReportCanvas::controlRect(const Control& c) const {
    SectionArea* a = areaOf(c);
    return a ? a->items.value(const_cast<Control*>(&c))->geometry() : QRect();
}

// Carries a control's position from the report to its widget and, if the control is selected,
// moves the marks along. It changes only widgets, so it can be called after any change to the
// control.
void ReportCanvas::place(Control& c) {
    SectionArea* a = areaOf(c);
    if (!a) return;
    QWidget* item = a->items.value(&c);
    if (c.kind() == Control::Line) {
        auto& l = static_cast<report::Line&>(c);
        auto* line = static_cast<LineControl*>(item);
        line->setX1(l.x1);
        line->setY1(l.y1);
        line->setX2(l.x2);
        line->setY2(l.y2);
    } else {
        rectOf(c).SetCtrlToRect(*item);
        // A change of text or colour leaves the geometry as it was, and then only this call brings
        // a repaint.
        item->update();
    }
    if (selected_ == &c) {
        Marks* m = a->marks;
        const int h = kHandle / 2;
        // Read from the widget after it has been placed, so that the marks follow the new
        // position.
        m->setGeometry(item->geometry().adjusted(-h, -h, h + 1, h + 1));
        m->show();
        m->raise();
        m->update();
    }
}

void ReportCanvas::refresh(Control& c) { place(c); }

void ReportCanvas::select(Control* c) {
    // Each area has its own marks, so the old selection's are hidden first; the new control may
    // lie in another section.
    if (selected_)
        if (SectionArea* a = areaOf(*selected_)) a->marks->hide();
    // Set before place is called, because place shows the marks only for the selected control.
    // Null simply clears the selection.
    selected_ = c;
    if (c) place(*c);
}

// Counts up from 1 and takes the first name that no section uses, so gaps are filled: with numbers
// 1 and 3 taken, the result ends in 2. It needs a report to be set.
QString ReportCanvas::freeName(Control::Kind kind) const {
    const QString base = report::kindName(kind);
    for (int n = 1;; ++n) {
        const QString name = base + QString::number(n);
        bool used = false;
        for (const auto& s : report_->sections())
            if (s->find(name)) used = true;
        if (!used) return name;
    }
}

// Decides what the drag that starts here will do: add a control while a tool other than the
// pointer is chosen, size the selected control from its handle, or move the control under the
// point. Both forms of the point are kept, because moved works in the area's pixels and addDragged
// in screen pixels.
void ReportCanvas::pressed(SectionArea& area, QPoint at, QPoint global) {
    drag_ = Drag::None;
    dragFrom_ = at;
    dragFromGlobal_ = global;
    if (tool_ != Pointer) {
        drag_ = Drag::Add;
        delete band_;
        band_ = new QRubberBand(QRubberBand::Rectangle, &area);
        band_->setGeometry(QRect(at, QSize()));
        band_->show();
        return;
    }
    const float x = float(at.x() * tx()), y = float(at.y() * ty());
    // The handle is tested before the controls, since half of it lies outside its control and
    // another control may lie beneath it. At 15 twips to the pixel it is 105 twips wide, centred
    // on the right and bottom edges.
    if (selected_ && areaOf(*selected_) == &area) {
        const clsDragControls r = rectOf(*selected_);
        clsDragControls handle;
        handle.setLeft(num::toInt32(r.Right() - kHandle * tx() / 2));
        handle.setTop(num::toInt32(r.Bottom() - kHandle * ty() / 2));
        handle.setWidth(num::toInt32(kHandle * tx()));
        handle.setHeight(num::toInt32(kHandle * ty()));
        if (handle.PtInRect(x, y)) {
            drag_ = Drag::Size;
            dragRect_ = r;
            return;
        }
    }
    // The topmost control under the point: the last one drawn.
    const std::vector<Control*> controls = stacked(area.section());
    for (auto it = controls.rbegin(); it != controls.rend(); ++it) {
        Control& c = **it;
        clsDragControls r = rectOf(c);
        if (c.kind() == Control::Line) {
            // A level or upright line has a rectangle with no height or width, which would be
            // almost impossible to hit. It is widened on all sides, by 45 twips at 15 twips to the
            // pixel.
            const int32_t rx = num::toInt32(kLineReach * tx()), ry = num::toInt32(kLineReach * ty());
            r.setLeft(r.Left() - rx);
            r.setTop(r.Top() - ry);
            r.setRight(r.Right() + rx);
            r.setBottom(r.Bottom() + ry);
        }
        if (r.PtInRect(x, y)) {
            select(&c);
            drag_ = Drag::Move;
            // Taken afresh, because r may have been widened for the hit test and the drag must
            // start from the true rectangle.
            dragRect_ = rectOf(c);
            return;
        }
    }
    // A press on an empty spot clears the selection, and drag_ stays None, so the moves that
    // follow do nothing.
    select(nullptr);
}

void ReportCanvas::moved(SectionArea& area, QPoint at) {
    if (drag_ == Drag::Add && band_) {
        band_->setGeometry(QRect(dragFrom_, at).normalized());
        return;
    }
    if ((drag_ != Drag::Move && drag_ != Drag::Size) || !selected_) return;
    int32_t dx = num::toInt32((at.x() - dragFrom_.x()) * tx());
    int32_t dy = num::toInt32((at.y() - dragFrom_.y()) * ty());
    // Each step starts again from the rectangle at the press and the whole distance since then, so
    // rounding does not add up over a long drag.
    clsDragControls r = dragRect_;
    if (drag_ == Drag::Move) {
        // A control stays within its section's left and top edges.
        dx = std::max(dx, -r.Left());
        // With the top at 300 twips, a move of -450 is cut to -300 and the control stops at 0. The
        // bottom edge below uses the same cut distance, so the height is kept.
        dy = std::max(dy, -r.Top());
        r.setLeft(r.Left() + dx);
        r.setTop(r.Top() + dy);
    }
    r.setRight(r.Right() + dx);
    r.setBottom(r.Bottom() + dy);
    Control& c = *selected_;
    QWidget* item = area.items.value(&c);
    if (!item) return;
    r.SetCtrlToRect(*item);  // normalised: a size drag past the opposite edge turns the control over
    if (c.kind() == Control::Line) {
        auto* line = static_cast<LineControl*>(item);
        // The ends are read back from the drawn line, because a plain rectangle does not tell
        // which way the line slopes.
        static_cast<report::Line&>(c).setEnds(line->X1(), line->Y1(), line->X2(), line->Y2());
    } else {
        c.left = r.Left();
        c.top = r.Top();
        c.width = r.Width();
        c.height = r.Height();
    }
    place(c);
}

void ReportCanvas::released(SectionArea& area, QPoint at, QPoint global) {
    const Drag drag = drag_;
    drag_ = Drag::None;
    if (drag == Drag::Add) {
        addDragged(area, global);
        return;
    }
    if ((drag == Drag::Move || drag == Drag::Size) && selected_) {
        moved(area, at);
        const clsDragControls now = rectOf(*selected_);
        // dragRect_ still holds the rectangle from the press, so a mere click, or a drag that ends
        // where it began, is not reported as a change. The direction is compared as well, because
        // a line can be turned over within the same four edges.
        if (now.Left() != dragRect_.Left() || now.Top() != dragRect_.Top() ||
            now.Right() != dragRect_.Right() || now.Bottom() != dragRect_.Bottom() ||
            now.lineDirection() != dragRect_.lineDirection())
            emit changed();
    }
}

void ReportCanvas::addDragged(SectionArea& area, QPoint global) {
    if (!band_) return;
    // The dragged rectangle, in screen pixels, becomes twips of the section.
    clsDragControls r;
    r.setLeft(dragFromGlobal_.x());
    r.setTop(dragFromGlobal_.y());
    r.setRight(global.x());
    r.setBottom(global.y());
    // The conversion needs the rubber band, so it comes before the band is given up.
    r.ScreenToTwips(*band_);
    band_->deleteLater();
    band_ = nullptr;
    // The kind is taken before setTool overwrites tool_. The pointer comes back even when the drag
    // turns out too small to add anything.
    const auto kind = Control::Kind(tool_);
    setTool(Pointer);

    report::Section& s = area.section();
    const QString name = freeName(kind);
    Control* c = nullptr;
    if (kind == Control::Line) {
        // A line is dropped only when both ends coincide, as a level or upright one is valid. It
        // is not normalised, so it keeps the direction in which it was dragged.
        if (r.Left() == r.Right() && r.Top() == r.Bottom()) return;
        c = &s.addLine(name, r.Left(), r.Top(), r.Right(), r.Bottom());
    } else {
        // Allows a drag in any direction: from 3000, 2000 to 1000, 500 gives left 1000, top 500,
        // width 2000 and height 1500. A rectangle without width or height adds nothing.
        r.NormalizeRect();
        if (r.Width() == 0 || r.Height() == 0) return;
        const double left = r.Left(), top = r.Top(), width = r.Width(), height = r.Height();
        switch (kind) {
            case Control::Label:
                // A new label shows its own name as its text until it is given another.
                c = &s.addLabel(name, name, left, top, width, height);
                break;
            case Control::TextBox:
                c = &s.addTextBox(name, left, top, width, height);
                break;
            case Control::Picture:
                c = &s.addPicture(name, left, top, width, height);
                break;
            case Control::Shape:
                c = &s.addShape(name, left, top, width, height);
                break;
            case Control::SubReport:
                c = &s.addSubReport(name, left, top, width, height);
                break;
            case Control::Line:
                break;
        }
    }
    if (!c) return;
    QWidget* item =
        kind == Control::Line ? static_cast<QWidget*>(new LineControl(&area)) : new ControlItem(*c, &area);
    // restack and select both look the widget up in items, so the entry comes first.
    area.items.insert(c, item);
    item->show();
    restack(area);
    // This also gives the new widget its position, through place, and shows the marks around it.
    // The signals follow once the control is drawn and selected.
    select(c);
    emit changed();
    emit controlAdded(*c);
}
