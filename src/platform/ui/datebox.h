#pragma once
#include <QDate>
#include <QLineEdit>

class QCalendarWidget;

// A date edit box that may hold no date: an empty box. The date shows in a display format in
// Qt's notation; a button opens a calendar to pick one.
class DateBox : public QLineEdit {
    Q_OBJECT
  public:
    explicit DateBox(QWidget* parent = nullptr);

    void setDisplayFormat(const QString& qtFormat);
    const QString& displayFormat() const { return format_; }

    // An invalid date empties the box.
    void setDate(const QDate& date);
    // The date shown; an invalid QDate when the box is empty. Text that is not a date stays as
    // typed and fails here with error 13 naming the box, so that a save reports it rather than dropping it.
    QDate date() const;

  private:
    // The date shown; an invalid QDate when the box is empty or holds no date.
    QDate parsed() const;
    void pick();
    void tidy();
    QString format_ = "MM/dd/yyyy";
};
