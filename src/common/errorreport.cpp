/*
 * Sends failures to one replaceable reporter. Work runs inside ErrorTail, which turns a Failure or
 * a standard exception into a number and a description, then either passes over it or hands it to
 * LoadError and the installed callback. Overflowing money amounts are gathered during a reading
 * and take the same route afterwards, through say.
 */
#include "common/errorreport.h"

#include <QDebug>
#include <QWidget>
#include <new>
#include <utility>

#include "common/formats.h"
#include "common/session.h"
#include "platform/core/errors.h"
#include "platform/core/failure.h"
#include "platform/ui/boxread.h"

namespace {
ErrorReporter& reporter() {
    static ErrorReporter installed;
    return installed;
}
}  // namespace

void SetErrorReporter(ErrorReporter r) { reporter() = std::move(r); }

void LoadError(const QString& sForm, const QString& sNumber, const QString& sDesc) {
    if (reporter())
        reporter()(sForm, sNumber, sDesc);
    else
        qWarning().noquote() << "Error" << sNumber << "in" << sForm << ":" << sDesc;
}

bool ErrorTail(const QString& place, const std::function<void()>& body, std::initializer_list<long> passOver,
               const std::function<void(long)>& onPassOver) {
    long number = 0;
    QString description;
    // Held weakly, because the box may be destroyed while the reporter runs; the pointer then
    // reads as null.
    QPointer<QObject> box;
    try {
        body();
        return true;
    } catch (const Failure& f) {
        number = f.number();
        description = f.description();
        box = f.box();
    } catch (const std::bad_alloc&) {
        // bad_alloc derives from std::exception, so this handler has to stand before the general
        // one, or the number would be 5.
        number = err::OutOfMemory;
        description = "Out of memory";
    } catch (const std::exception& e) {
        number = 5;
        description = QString::fromLocal8Bit(e.what());
    }
    for (long n : passOver) {
        if (n == number) {
            if (onPassOver) onPassOver(number);
            return false;
        }
    }
    LoadError(place, QString::number(number), description);
    // A box whose text was refused is selected for typing over.
    SelectRefusedBox(qobject_cast<QWidget*>(box.data()));
    return false;
}

QString AmountsBeyondMoney::moneyCellText(const QVariant& stored) {
    return FormatMoneyValue(stored, gMoneyFormat);
}

void AmountsBeyondMoney::add(const QString& description) {
    if (!said_.contains(description)) said_.append(description);
}

void AmountsBeyondMoney::say(const QString& place) {
    // Emptied before the first report, so whatever is kept while a reporter runs starts a new list
    // and leaves this loop alone.
    const QStringList said = std::exchange(said_, {});
    for (const QString& description : said) LoadError(place, QString::number(err::Overflow), description);
}
