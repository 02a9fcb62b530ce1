/*
 * A line edit for a date, typed or picked from a popup calendar. The text is the only state:
 * parsed() derives the date from it at each use, and setDate() writes it back in format_. date()
 * fails on unreadable text, while the other callers of parsed() tolerate it.
 */
#include "platform/ui/datebox.h"

#include <QAction>
#include <QCalendarWidget>
#include <QLocale>
#include <QMenu>
#include <QStyle>
#include <QWidgetAction>

#include "platform/core/errors.h"
#include "platform/core/failure.h"
#include "platform/desktop/desktop.h"
#include "platform/ui/boxread.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/widgetkit.h"

namespace {
// A fixed locale, so that month and day names read and write the same whatever the system's
// language.
QLocale english() { return QLocale(QLocale::English, QLocale::UnitedStates); }
}  // namespace

DateBox::DateBox(QWidget* parent) : QLineEdit(parent) {
    QAction* open = addAction(kit::standardIcon(QStyle::SP_ArrowDown), QLineEdit::TrailingPosition);
    open->setToolTip("Choose a date");
    connect(open, &QAction::triggered, this, &DateBox::pick);
    connect(this, &QLineEdit::editingFinished, this, &DateBox::tidy);
}

void DateBox::setDisplayFormat(const QString& qtFormat) {
    // Read before format_ changes, because the present text is in the old format.
    const QDate d = parsed();
    format_ = qtFormat;
    if (d.isValid()) setDate(d);
}

void DateBox::setDate(const QDate& date) {
    // A box that shows the date already is left as it is (setting a text lays it out again).
    const QString text = date.isValid() ? english().toString(date, format_) : QString();
    if (this->text() != text) setText(text);
}

QDate DateBox::date() const {
    const QDate d = parsed();
    // Blank text is no error: it returns an invalid date.
    if (!d.isValid() && !text().trimmed().isEmpty()) ThrowBoxMismatch(this);
    return d;
}

QDate DateBox::parsed() const {
    const QString t = text().trimmed();
    if (t.isEmpty()) return {};
    QDate d = english().toDate(t, format_);
    if (d.isValid()) return d;
    // One-digit days and months as typed.
    QString loose = format_;
    // With "MM/dd/yyyy" the second try uses "M/d/yyyy", so "3/5/2024" is read, and tidy() then
    // shows "03/05/2024".
    loose.replace("MM", "M").replace("dd", "d");
    return english().toDate(t, loose);
}

void DateBox::tidy() {
    const QDate d = parsed();
    if (d.isValid()) setDate(d);
}

void DateBox::pick() {
    const ModalChild menu(new QMenu(this));
    auto* calendar = new QCalendarWidget(menu.get());
    const QDate shown = parsed();
    calendar->setSelectedDate(shown.isValid() ? shown : Clock::today());
    auto* holder = new QWidgetAction(menu.get());
    holder->setDefaultWidget(calendar);
    menu->addAction(holder);
    // Closing the menu ends the exec() below, which shows it at the box's lower left corner.
    connect(calendar, &QCalendarWidget::clicked, menu.get(), [this, popup = menu.get()](const QDate& d) {
        setDate(d);
        popup->close();
    });
    menu->exec(mapToGlobal(QPoint(0, height())));
}
