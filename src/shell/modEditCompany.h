#pragma once
#include <QString>

// Start-up: where the database is, the one connection to it, and the first-run mark.

// The program version reported with every failure.
constexpr double kAppVersion = 2.39;

// The database file in the program folder.
QString DefaultDatabasePath();
// The network-location file, and the name it had in earlier versions.
QString LocationFilePath();
QString FormerLocationFilePath();

// Opens gConnection on the database in the program folder, reads the company row, sets
// gAppVersion and gFirstRun (marking the row on its first start), then runs Startup.
void ConnectDatabase();
// Closes the start-up window, follows the network-location file and shows the main window.
void Startup();
// Reads the network-location file (creating it when missing), sets gDatabasePath and reopens
// gConnection on it.
void GetLocation();
// Rewrites the network-location file so that it names `path`, and sets gDatabasePath to it. It
// does not reconnect. Returns false, having reported why, when the file could not be written.
bool NetLocation(const QString& path);
