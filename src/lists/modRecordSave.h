#pragma once
#include <QString>
#include <functional>

// The save button of a record window: requires a number and a description, then runs the
// window's save routine. Without a number it shows `numberMessage`, without a description
// `descriptionMessage` (information icon), and nothing is saved. `save` returns true when the
// record was stored; only then does "Update Complete" follow, so that a refused or failed save
// (which shows its own message) is never reported as done. A failure of the routine itself goes to
// LoadError with `place`. Returns what `save` returned, false when it did not run.
bool ValidateAndSave(const QString& number, const QString& numberMessage, const QString& description,
                     const QString& descriptionMessage, const std::function<bool()>& save,
                     const QString& place);
