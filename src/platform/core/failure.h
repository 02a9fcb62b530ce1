#pragma once
#include <QObject>
#include <QPointer>
#include <QString>
#include <exception>

// A numbered failure: what every layer throws and every error tail catches.
class Failure : public std::exception {
  public:
    Failure(long number, QString description) : number_(number), description_(std::move(description)) {
        what_ = QString("%1: %2").arg(number_).arg(description_).toStdString();
    }
    long number() const { return number_; }
    const QString& description() const { return description_; }
    const char* what() const noexcept override { return what_.c_str(); }
    // The box whose text the failure is about, when it is about one (gone when the box is).
    QObject* box() const { return box_; }
    Failure& aboutBox(QObject* box) {
        box_ = box;
        return *this;
    }
    // The stored column the failure is about, when it is about one (a text too long for it, a
    // column that is not there); empty otherwise.
    const QString& column() const { return column_; }
    Failure& aboutColumn(const QString& column) {
        column_ = column;
        return *this;
    }

  private:
    long number_;
    QPointer<QObject> box_;
    QString column_;
    QString description_;
    std::string what_;
};

// Runs a step whose failure the caller passes over (a step that is allowed to fail).
template <class F>
void skipFailure(F&& step) {
    try {
        step();
    } catch (const Failure&) {
    } catch (const std::exception&) {
    }
}
