#pragma once
#include <QString>

#include "platform/db/connection.h"
#include "platform/db/recordset.h"

// The program-wide state of the session, named as the rest of the program knows it.
extern Connection gConnection;     // the one open database connection
extern QString gDatabasePath;      // full path of the database file in use
extern QString gConnectionPrefix;  // prefix of the connection text, followed by the path
extern bool gFirstRun;             // this run is the first on this database file
extern double gAppVersion;         // program version sent with every web report (0 until start-up)
extern QString gMoneyFormat;       // money display format, from the company row
extern QString gDateFormat;        // date display format, from the company row
extern int gMsgAnswer;             // answer of the last yes/no question a later step reads

// The host of the maker's web services, a per-user setting; empty means nothing is sent.
QString WebServiceHost();
void SetWebServiceHost(const QString& host);

// The company row (the one row of tblMCI), opened on `connection` (gConnection by default).
Recordset OpenCompanyRow(OpenMode mode = OpenMode::Edit);
Recordset OpenCompanyRow(Connection& connection, OpenMode mode = OpenMode::Edit);
