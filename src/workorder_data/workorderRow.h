#pragma once
#include <QString>

#include "platform/core/errors.h"
#include "platform/core/failure.h"

// A row that a save was to write is no longer stored: another workstation deleted it, or deleted
// the work order it belongs to. It fails with 3021; its description is what the user is told
// ("This line no longer exists in the database."). Thrown inside the save's transaction, so that
// nothing of the save is stored.
class RowGone : public Failure {
  public:
    explicit RowGone(const QString& message) : Failure(err::NoCurrentRecord, message) {}
};

// "This work order no longer exists in the database."
extern const QString kWorkOrderGone;
// "This line no longer exists in the database." (a product or labour line)
extern const QString kLineGone;

// Inside the transaction of a save that writes rows of work order `woid`: fails with
// RowGone(kWorkOrderGone) when the work order has no header row, so that no line, payment or charge
// is stored without its work order and no stock is taken for one.
void RequireWorkOrder(const QString& woid);
