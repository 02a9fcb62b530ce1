/*
 * Puts the question to the current Dialogs object; a null answer stays null, cutting any other.
 */
#include "common/modShellBrowse.h"

#include "platform/ui/dialogs.h"

QVariant BrowseForFolder(QWidget* owner, const QString& title) {
    const QVariant chosen = Dialogs::current().browseForFolder(owner, title);
    if (chosen.isNull()) return QVariant();
    return chosen.toString().left(259);
}
