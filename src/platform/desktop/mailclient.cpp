#include "platform/desktop/mailclient.h"

#include <QCoreApplication>
#include <QProcess>

#include "platform/core/errors.h"
#include "platform/core/failure.h"

namespace {
MailClient* g_client = nullptr;

// Exit codes of xdg-email.
constexpr int kFileMissing = 2;
constexpr int kToolMissing = 3;  // no mail client (or no tool to reach one) was found
constexpr int kActionFailed = 4;

// How long the hand-off may take before the client is taken to be running on its own.
constexpr int kStartWaitMs = 5000;
}  // namespace

MailClient::Result MailClient::compose(const MailMessage& message) {
    QStringList args;
    if (!message.subject.isEmpty()) args << "--subject" << message.subject;
    if (!message.attachment.isEmpty()) args << "--attach" << message.attachment;
    args << message.to;
    // The process may stay for as long as the client it started runs; it is then left running.
    auto* process = new QProcess(QCoreApplication::instance());
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    QObject::connect(process, &QProcess::finished, process, &QObject::deleteLater);
    process->start(QStringLiteral("xdg-email"), args);
    if (!process->waitForStarted()) {
        process->deleteLater();
        return NoClient;
    }
    if (!process->waitForFinished(kStartWaitMs)) return Opened;
    const int code = process->exitStatus() == QProcess::NormalExit ? process->exitCode() : -1;
    if (code == 0) return Opened;
    if (code == kToolMissing || code == kActionFailed) return NoClient;
    throw Failure(
        code == kFileMissing ? err::FileNotFound : err::CannotCreateObject,
        QStringLiteral("The mail client could not open the message (xdg-email exit code %1)").arg(code));
}

MailClient& MailClient::current() {
    static MailClient production;
    return g_client ? *g_client : production;
}

void MailClient::install(MailClient* client) { g_client = client; }
