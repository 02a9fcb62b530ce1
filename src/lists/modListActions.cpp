#include "lists/modListActions.h"

#include "common/errorreport.h"
#include "common/session.h"
#include "platform/core/errors.h"
#include "platform/db/recordset.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/listview.h"

void DeleteSelectedRow(ListView& list, const DeleteRowAction& action, const std::function<void()>& afterwards,
                       const std::function<void(QStringList* messages)>& alongside) {
    bool answeredYes = false;
    QStringList messages;
    const bool done = ErrorTail(
        action.place,
        [&] {
            answeredYes = MsgBox(action.question, mb::YesNo | mb::Question, action.title) == mb::Yes;
            if (!answeredYes) return;
            const QString key = list.selectedKey();
            Transaction transaction(gConnection);
            Recordset rs(gConnection,
                         QString("SELECT * FROM %1 WHERE %2 = ?").arg(action.table, action.keyColumn), {key});
            if (!rs.eof()) rs.deleteRow();
            if (alongside) alongside(&messages);
            transaction.commit();
        },
        {err::ObjectNotSet});
    for (const QString& message : messages) MsgBox(message, mb::OKOnly);
    if (done && answeredYes && afterwards) afterwards();
}
