/*
 * Builds the layout model that a run works on and turns field values into display text. A report
 * owns its sections and a section owns its controls, each held by its own pointer, so the
 * references that the add methods return stay valid while more are added. Lookups ignore case and
 * take the first match in order of addition. Asking a report for an unknown section or control
 * throws, while Section::find and Fields::value give an empty result.
 */
#include "platform/report/report.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <algorithm>
#include <cmath>

#include "platform/core/currency.h"
#include "platform/core/errors.h"
#include "platform/core/failure.h"
#include "platform/core/numbers.h"

namespace report {

// ---------------------------------------------------------------------------------------------
// Controls

Control::Control(Kind kind, QString name, double l, double t, double w, double h)
    : left(l), top(t), width(w), height(h), kind_(kind), name_(std::move(name)) {}

TextControl::TextControl(Kind kind, QString name, double l, double t, double w, double h)
    : Control(kind, std::move(name), l, t, w, h) {}

Picture::Picture(QString name, double l, double t, double w, double h)
    : Control(Control::Picture, std::move(name), l, t, w, h) {}

// The ends keep their direction while the inherited box is normalised: from (500, 300) to (100,
// 300) gives left 100, width 400 and height 0.
Line::Line(QString name, double ax1, double ay1, double ax2, double ay2)
    : Control(Control::Line, std::move(name), std::min(ax1, ax2), std::min(ay1, ay2), std::abs(ax2 - ax1),
              std::abs(ay2 - ay1)),
      x1(ax1),
      y1(ay1),
      x2(ax2),
      y2(ay2) {}

// Ends and box must change together; assigning x1 to y2 directly would leave the box at the old
// place.
void Line::setEnds(double ax1, double ay1, double ax2, double ay2) {
    x1 = ax1;
    y1 = ay1;
    x2 = ax2;
    y2 = ay2;
    left = std::min(ax1, ax2);
    top = std::min(ay1, ay2);
    width = std::abs(ax2 - ax1);
    height = std::abs(ay2 - ay1);
}

Shape::Shape(QString name, double l, double t, double w, double h)
    : Control(Control::Shape, std::move(name), l, t, w, h) {}

SubReport::SubReport(QString name, double l, double t, double w, double h)
    : Control(Control::SubReport, std::move(name), l, t, w, h) {}

// Defined here because the header declares SubReport while Report is still incomplete, and
// deleting the held report needs the full type.
SubReport::~SubReport() = default;

// A report already attached is destroyed by this; call release first to keep it.
void SubReport::attach(std::unique_ptr<Report> r) { report_ = std::move(r); }

// The parent link is cleared before ownership passes on, so the freed report does not point back
// at its old holder. Without a report the result is null.
std::unique_ptr<Report> SubReport::release() {
    if (report_) report_->parent_ = nullptr;
    return std::move(report_);
}

// ---------------------------------------------------------------------------------------------
// Sections

Section::Section(Kind kind, QString name, double h) : height(h), kind_(kind), name_(std::move(name)) {}

template <class T>
T& Section::put(std::unique_ptr<T> c) {
    // The reference is taken before the move, which leaves c empty.
    T& ref = *c;
    controls_.push_back(std::move(c));
    return ref;
}

TextControl& Section::addLabel(const QString& name, const QString& caption, double l, double t, double w,
                               double h) {
    TextControl& c = put(std::make_unique<TextControl>(Control::Label, name, l, t, w, h));
    c.text = caption;
    return c;
}

TextControl& Section::addTextBox(const QString& name, double l, double t, double w, double h) {
    return put(std::make_unique<TextControl>(Control::TextBox, name, l, t, w, h));
}

Picture& Section::addPicture(const QString& name, double l, double t, double w, double h) {
    return put(std::make_unique<Picture>(name, l, t, w, h));
}

Line& Section::addLine(const QString& name, double x1, double y1, double x2, double y2) {
    return put(std::make_unique<Line>(name, x1, y1, x2, y2));
}

Shape& Section::addShape(const QString& name, double l, double t, double w, double h) {
    return put(std::make_unique<Shape>(name, l, t, w, h));
}

SubReport& Section::addSubReport(const QString& name, double l, double t, double w, double h) {
    return put(std::make_unique<SubReport>(name, l, t, w, h));
}

// Two controls may share a name, as adding does not check for it; the one added first is found.
Control* Section::find(const QString& name) const {
    for (const auto& c : controls_)
        if (c->name().compare(name, Qt::CaseInsensitive) == 0) return c.get();
    return nullptr;
}

// ---------------------------------------------------------------------------------------------
// Fields

void Fields::clear() {
    names_.clear();
    values_.clear();
}

int Fields::indexOf(const QString& name) const {
    for (int i = 0; i < names_.size(); ++i)
        if (names_[i].compare(name, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

// A field defined again keeps its position, its first spelling and its current value.
void Fields::add(const QString& name) {
    if (indexOf(name) >= 0) return;
    names_.append(name);
    values_.append(QVariant());
}

bool Fields::contains(const QString& name) const { return indexOf(name) >= 0; }

// Assigning never defines a field, so a misspelt name surfaces as an error instead of a silent
// extra column.
void Fields::setValue(const QString& name, const QVariant& value) {
    const int i = indexOf(name);
    if (i < 0) throw Failure(err::ItemNotFound, "Item cannot be found in the collection: field " + name);
    values_[i] = value;
}

// An unknown name reads the same as a field without a value; contains tells the two apart.
QVariant Fields::value(const QString& name) const {
    const int i = indexOf(name);
    return i < 0 ? QVariant() : values_[i];
}

// ---------------------------------------------------------------------------------------------
// Report

Report::Report() = default;
Report::~Report() = default;

Section& Report::addSection(Section::Kind kind, const QString& name, double height) {
    sections_.push_back(std::make_unique<Section>(kind, name, height));
    return *sections_.back();
}

Section& Report::section(const QString& name) const {
    for (const auto& s : sections_)
        if (s->name().compare(name, Qt::CaseInsensitive) == 0) return *s;
    throw Failure(err::ItemNotFound, "Item cannot be found in the collection: section " + name);
}

// Searches section by section and does not descend into the reports held by sub-report controls.
Control& Report::control(const QString& name) const {
    for (const auto& s : sections_)
        if (Control* c = s->find(name)) return *c;
    throw Failure(err::ItemNotFound, "Item cannot be found in the collection: control " + name);
}

namespace {
// The cast is unchecked, so the caller passes in the result of its kind test. A control of the
// wrong kind raises the same error as a missing one.
template <class T>
T& as(Control& c, bool ok) {
    if (!ok) throw Failure(err::ItemNotFound, "Item cannot be found in the collection: control " + c.name());
    return static_cast<T&>(c);
}
}  // namespace

// Labels and text boxes share one class, so either kind is accepted.
TextControl& Report::text(const QString& name) const {
    Control& c = control(name);
    return as<TextControl>(c, c.kind() == Control::Label || c.kind() == Control::TextBox);
}

Picture& Report::picture(const QString& name) const {
    Control& c = control(name);
    return as<Picture>(c, c.kind() == Control::Picture);
}

SubReport& Report::subReport(const QString& name) const {
    Control& c = control(name);
    return as<SubReport>(c, c.kind() == Control::SubReport);
}

// ---------------------------------------------------------------------------------------------
// Output formats

QString formatValue(const QVariant& value, const QString& outputFormat) {
    // Tested before the type, so that a null number shows as empty text and not as 0.
    if (!value.isValid() || value.isNull()) return {};
    const QLocale locale;
    const int type = value.userType();
    bool isNumber = false;
    double number = 0;
    if (type == qMetaTypeId<Currency>()) {
        isNumber = true;
        number = value.value<Currency>().toDouble();
    } else if (type == QMetaType::Double || type == QMetaType::Float || type == QMetaType::Int ||
               type == QMetaType::LongLong || type == QMetaType::UInt || type == QMetaType::ULongLong ||
               type == QMetaType::Short || type == QMetaType::Long) {
        isNumber = true;
        number = value.toDouble();
    }
    if (isNumber) {
        if (outputFormat.compare("Currency", Qt::CaseInsensitive) == 0)
            return locale.toCurrencyString(number);
        if (outputFormat.compare("Fixed", Qt::CaseInsensitive) == 0) {
            // The option is set on a copy, leaving the shared locale alone for other uses. 1234.5
            // becomes 1234.50, with the decimal sign of the locale.
            QLocale plain = locale;
            plain.setNumberOptions(QLocale::OmitGroupSeparator);
            return plain.toString(number, 'f', 2);
        }
        // A format that is empty or not meant for numbers ends up here.
        return num::plainText(number);
    }
    if (type == QMetaType::QDate || type == QMetaType::QDateTime) {
        // The time of day is dropped from a date with time. In an English locale 5 March 2024
        // becomes 05-Mar-24 as "Medium Date".
        const QDate d = value.toDate();
        if (outputFormat.compare("Medium Date", Qt::CaseInsensitive) == 0)
            return locale.toString(d, "dd-MMM-yy");
        return locale.toString(d, QLocale::ShortFormat);
    }
    return value.toString();
}

}  // namespace report
