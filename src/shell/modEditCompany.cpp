#include "shell/modEditCompany.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <functional>
#include <optional>

#include "common/programfolder.h"
#include "common/session.h"
#include "platform/core/errors.h"
#include "platform/core/failure.h"
#include "platform/core/savefile.h"
#include "platform/db/recordset.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/forms.h"
#include "shell/frmErr.h"
#include "shell/frmMain.h"
#include "shell/frmStatup.h"

namespace {
const QString kLocationKey = "Location=";
constexpr int kMaxValueLength = 250;
constexpr int kMaxLines = 1000;

// Removes the blanks at both ends, and nothing else.
QString trimBlanks(const QString& s) {
    int from = 0, to = int(s.size());
    while (from < to && s[from] == ' ') ++from;
    while (to > from && s[to - 1] == ' ') --to;
    return s.mid(from, to - from);
}

// A database inside the program folder is named relative to it, so that a copied or restored
// folder works on its own database; one elsewhere by its full path.
QString locationOf(const QString& path) {
    const QString relative = QDir(programfolder::path()).relativeFilePath(QFileInfo(path).absoluteFilePath());
    return relative.startsWith("../") || QDir::isAbsolutePath(relative) ? path : relative;
}

// A location read from the file: a relative one stands in the program folder.
QString pathOf(const QString& location) { return programfolder::file(location); }

// Written whole: the file names the old location or the new one, never neither.
void writeLocationFile(const QString& path) {
    SaveFile f(LocationFilePath());
    if (f.open()) f.write((kLocationKey + locationOf(path)).toLocal8Bit() + "\r\n");
    if (!f.finish())
        throw Failure(f.failure() == QFileDevice::ResourceError ? err::DiskFull : err::PathFileAccessError,
                      "Cannot write to " + QDir::toNativeSeparators(f.fileName()) + ": " + f.reason());
}

// Follows the location file; returns false when the path is to be taken without testing that it
// exists (a new file, or one too long to be ours).
bool readLocationFile() {
    QFile f(LocationFilePath());
    if (!f.exists()) {
        writeLocationFile(DefaultDatabasePath());
        gDatabasePath = DefaultDatabasePath();
        return false;
    }
    if (!f.open(QIODevice::ReadOnly)) throw Failure(err::PermissionDenied, "Permission denied");
    int count = 0;
    while (!f.atEnd()) {
        QByteArray bytes = f.readLine();
        if (bytes.endsWith('\n')) bytes.chop(1);
        if (bytes.endsWith('\r')) bytes.chop(1);
        const QString line = QString::fromLocal8Bit(bytes);
        if (line.startsWith(kLocationKey)) {
            const QString value = trimBlanks(line.mid(kLocationKey.size()).left(kMaxValueLength));
            gDatabasePath = value.isEmpty() ? DefaultDatabasePath() : pathOf(value);
        }
        if (++count > kMaxLines) {
            gDatabasePath = DefaultDatabasePath();
            return false;
        }
    }
    return true;
}
}  // namespace

QString DefaultDatabasePath() { return programfolder::file("billara.mdb"); }
QString LocationFilePath() { return programfolder::file("dovra.txt"); }
QString FormerLocationFilePath() { return programfolder::file("dovra.dll"); }

void ConnectDatabase() {
    ErrorTail("GetLocation", [] {
        // A type mismatch in one step is cleared and the next step runs.
        const auto step = [](const std::function<void()>& f) {
            try {
                f();
            } catch (const Failure& e) {
                if (e.number() != err::TypeMismatch) throw;
            }
        };
        std::optional<Recordset> company;
        step([] { OpenDatabaseAtStart(gDatabasePath); });
        step([&] { company.emplace(OpenCompanyRow()); });
        step([] { gAppVersion = kAppVersion; });
        step([&] {
            if (!company) throw Failure(err::ObjectNotSet, "Object variable or With block variable not set");
            // The mark is committed at once, so that only one start on this file is a first run.
            if (company->value("FirstRunDone").toLongLong() == 0) {
                company->setValue("FirstRunDone", -1);
                company->update();
                company->moveFirst();
                gFirstRun = true;
            }
        });
        step([&] { company.reset(); });
        Startup();
    });
}

void Startup() {
    ErrorTail("Startup", [] {
        if (frmStatup* w = Forms::find<frmStatup>()) w->closeWindow();
        GetLocation();
        frmMain::showAtStart();
    });
}

void GetLocation() {
    const auto reconnect = [] { OpenDatabaseAtStart(gDatabasePath); };
    ErrorTail(
        "GetLocation",
        [&] {
            if (readLocationFile() && !QFileInfo(gDatabasePath).isFile()) {
                MsgBox(
                    "Your network is not currently available and the system will be connected locally until "
                    "it "
                    "is and you restart Billara.",
                    mb::OKOnly | mb::Information);
                gDatabasePath = DefaultDatabasePath();
            }
            reconnect();
        },
        {err::CannotCreateObject},
        [&](long) {
            gDatabasePath = DefaultDatabasePath();
            reconnect();
        });
}

bool NetLocation(const QString& path) {
    return ErrorTail("NetLocation", [&] {
        writeLocationFile(path);
        gDatabasePath = path;
    });
}
