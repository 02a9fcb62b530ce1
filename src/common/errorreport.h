#pragma once
#include <QString>
#include <functional>
#include <initializer_list>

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
