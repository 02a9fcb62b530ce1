#pragma once
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <initializer_list>

#include "platform/core/errors.h"
#include "platform/core/failure.h"

// The one entry point for reporting a failure: where it happened, its number and its description.
// The shell installs the error window as the reporter at start-up; tests install their own.
// Without a reporter the failure is written to the program's log.
using ErrorReporter =
    std::function<void(const QString& place, const QString& number, const QString& description)>;
void SetErrorReporter(ErrorReporter reporter);

void LoadError(const QString& sForm, const QString& sNumber, const QString& sDesc);

// The standard error tail: runs `body`; a failure whose number is in `passOver` is cleared
// (and `onPassOver` runs, when given); any other failure is reported through LoadError with
// `place`. Returns true when the body ran to its end.
bool ErrorTail(const QString& place, const std::function<void()>& body,
               std::initializer_list<long> passOver = {}, const std::function<void(long)>& onPassOver = {});

// Amounts that money cannot hold (error 6), met while a list or a report is read: each one's cell
// shows blank, and its failure, naming its row, is said once the reading ends, so that one such
// row never ends the reading nor shows as some other amount.
class AmountsBeyondMoney {
  public:
    // Runs `read`; a failure with error 6 is kept, named by the text `whose()` gives before its own
    // ("Invoice 12: Overflow"), and false returned; any other failure goes on. True when `read` ran
    // to its end.
    template <class Whose, class Read>
    bool keep(const Whose& whose, const Read& read) {
        try {
            read();
            return true;
        } catch (const Failure& f) {
            if (f.number() != err::Overflow) throw;
            add(whose() + ": " + f.description());
            return false;
        }
    }
    // The text of a money cell whose stored amount `read` gives, as the lists show money; blank
    // when money cannot hold it, which is kept naming `whose()`.
    template <class Whose, class Read>
    QString moneyText(const Whose& whose, const Read& read) {
        QString text;
        keep(whose, [&] { text = moneyCellText(read()); });
        return text;
    }
    bool isEmpty() const { return said_.isEmpty(); }
    // Reports each kept failure once under `place` (LoadError), then forgets them.
    void say(const QString& place);

  private:
    static QString moneyCellText(const QVariant& stored);
    void add(const QString& description);
    QStringList said_;  // the descriptions, each once, in the order met
};
