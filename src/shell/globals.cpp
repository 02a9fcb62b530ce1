/*
 * Holds the connection, paths, formats and other values shared program-wide, and keeps the web
 * service host in the settings store, trimmed on both reading and writing.
 */
#include "shell/globals.h"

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
