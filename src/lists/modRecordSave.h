#pragma once
#include <QString>
#include <functional>

class QCloseEvent;
class QWidget;

// The save button of a record window: requires a number and a description, then runs the
// window's save routine. Without a number it shows `numberMessage`, without a description
// `descriptionMessage` (information icon), and nothing is saved. `save` returns true when the
// record was stored; only then does "Update Complete" follow, so that a refused or failed save
// (which shows its own message) is never reported as done. A failure of the routine itself goes to
// LoadError with `place`. Returns what `save` returned, false when it did not run.
bool ValidateAndSave(const QString& number, const QString& numberMessage, const QString& description,
                     const QString& descriptionMessage, const std::function<bool()>& save,
                     const QString& place);

// What a save of a record window did: stored its edits (or had none), failed or was refused (it has
// said why), or was declined at the question whether to save over another workstation's values
// (the boxes the question named keep the other workstation's values, the rest of the edits are
// stored, and the window shows the record as stored). Only a failed save leaves typing unstored.
enum class SaveOutcome { Stored, Failed, Declined };

// The question asked when a record window is left and its edits could not be stored.
extern const QString kCloseWithoutSaving;

// Every way out of a record window (its close button, the title bar, the program's exit): a window
// that holds edits saves them as its own save does. `save` returns true when the edits were
// stored; when it refused or failed it has already said why, and the user is asked
// kCloseWithoutSaving: Yes closes with nothing stored, No keeps the window open with its edits.
// Accepts or ignores `event` accordingly and returns whether the window closes.
bool CloseRecordWindow(QCloseEvent& event, bool holdsEdits, const std::function<bool()>& save);
// The same for a save that tells how it went: after a declined save nothing typed is left unstored,
// and the window closes with no further question.
bool CloseRecordWindow(QCloseEvent& event, bool holdsEdits, const std::function<SaveOutcome()>& save);

// Leaving the record a window shows without closing the window (it goes on to show another): the
// same save as CloseRecordWindow; when it refused or failed, the user is asked `question`, which
// says that the edits are lost and what is shown instead. True when the window may go on: the
// edits were stored (also by a declined save, which stores all but the boxes the question named),
// or the user chose to lose them; false keeps the record shown with its edits.
bool LeaveRecord(bool holdsEdits, const std::function<SaveOutcome()>& save, const QString& question);

// A window whose way out runs CloseRecordWindow says so once, when it is made: the program's exit
// closes these windows before the others, so that one kept open by its user leaves every other
// window as it was.
void MarkRecordWindow(QWidget& window);
bool IsRecordWindow(const QWidget& window);
