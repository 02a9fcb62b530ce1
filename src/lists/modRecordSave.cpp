/*
 * Decides whether a record window may save, close or move on to another record, and marks windows
 * for the program's exit. Leaving a record saves pending edits first; a failed save leads to a
 * question whose Yes gives the edits up. Where the save returns a SaveOutcome, a declined save
 * lets the window go on just as a stored one does.
 */
#include "lists/modRecordSave.h"

#include <QCloseEvent>
#include <QWidget>

#include "common/errorreport.h"
#include "platform/ui/dialogs.h"

const QString kCloseWithoutSaving = "The changes could not be saved. Close the window and lose them?";

bool ValidateAndSave(const QString& number, const QString& numberMessage, const QString& description,
                     const QString& descriptionMessage, const std::function<bool()>& save,
                     const QString& place) {
    bool saved = false;
    ErrorTail(place, [&] {
        QString message;
        // The number is tested first, so when both are empty only its message appears.
        if (number.isEmpty()) {
            message = numberMessage;
        } else if (description.isEmpty()) {
            message = descriptionMessage;
        } else {
            saved = save();
            if (!saved) return;
            message = "Update Complete";
        }
        MsgBox(message, mb::OKOnly | mb::Information);
    });
    return saved;
}

bool CloseRecordWindow(QCloseEvent& event, bool holdsEdits, const std::function<bool()>& save) {
    // The order of the tests matters: without edits nothing is saved, and the question appears
    // only after `save` returned false.
    const bool closes =
        !holdsEdits || save() || MsgBox(kCloseWithoutSaving, mb::YesNo | mb::Question) == mb::Yes;
    event.setAccepted(closes);
    return closes;
}

bool LeaveRecord(bool holdsEdits, const std::function<SaveOutcome()>& save, const QString& question) {
    if (!holdsEdits) return true;
    // Declined, the named boxes hold the other workstation's values and the rest is stored: the
    // window goes on as its user asked.
    return save() != SaveOutcome::Failed || MsgBox(question, mb::YesNo | mb::Question) == mb::Yes;
}

bool CloseRecordWindow(QCloseEvent& event, bool holdsEdits, const std::function<SaveOutcome()>& save) {
    const bool closes = LeaveRecord(holdsEdits, save, kCloseWithoutSaving);
    event.setAccepted(closes);
    return closes;
}

namespace {
constexpr char kRecordWindow[] = "billaraRecordWindow";
}

void MarkRecordWindow(QWidget& window) { window.setProperty(kRecordWindow, true); }

// An unmarked window has no such property; the invalid QVariant then reads as false.
bool IsRecordWindow(const QWidget& window) { return window.property(kRecordWindow).toBool(); }
