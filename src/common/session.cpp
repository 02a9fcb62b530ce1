/*
 * Defines the session's globals with their start values. The web host is trimmed on reading and on
 * writing, so one of blanks alone counts as empty.
 */
#include "common/session.h"

#include "platform/desktop/desktop.h"

Connection gConnection;
QString gDatabasePath;
QString gConnectionPrefix;
bool gFirstRun = false;
double gAppVersion = 0;
QString gMoneyFormat;
QString gDateFormat;
int gMsgAnswer = 0;

QString WebServiceHost() { return SettingsStore::current().value("Web", "ServiceHost").trimmed(); }

void SetWebServiceHost(const QString& host) {
    SettingsStore::current().setValue("Web", "ServiceHost", host.trimmed());
}

Recordset OpenCompanyRow(OpenMode mode) { return OpenCompanyRow(gConnection, mode); }

// The query has no condition, so an empty table gives no row.
Recordset OpenCompanyRow(Connection& connection, OpenMode mode) {
    return Recordset(connection, "SELECT * FROM tblMCI", {}, mode);
}
