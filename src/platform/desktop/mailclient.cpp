#include "platform/desktop/mailclient.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QProcess>
#include <QTimer>

#include "platform/core/errors.h"
#include "platform/core/failure.h"

namespace {
MailClient* g_client = nullptr;

// Exit codes of xdg-email.
constexpr int kFileMissing = 2;
constexpr int kToolMissing = 3;  // no mail client (or no tool to reach one) was found
constexpr int kActionFailed = 4;

// How long the launcher's answer is awaited. Finding that no client is there can take it several
// seconds; a launcher that runs longer has started a client that it waits for.
constexpr int kAnswerWaitMs = 30000;
}  // namespace

QString MailClient::addressRefusal(const QString& address) {
    // Blanks around an address are no part of it: " -x@y" would reach the client as an option.
    const QString read = address.trimmed();
    if (read.contains('@') && !read.startsWith('-')) return {};
    return QStringLiteral("\"%1\" is not an email address that can be used.").arg(address);
}

MailClient::Result MailClient::compose(const MailMessage& message) {
    const QString refusal = addressRefusal(message.to);
    if (!refusal.isEmpty()) throw Failure(err::InvalidArgument, refusal);
    QStringList args;
    if (!message.subject.isEmpty()) args << "--subject" << message.subject;
    if (!message.attachment.isEmpty()) args << "--attach" << message.attachment;
    args << "--to" << message.to;
    // The process may stay for as long as the client it started runs; it is then left running.
    auto* process = new QProcess(QCoreApplication::instance());
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    QObject::connect(process, &QProcess::finished, process, &QObject::deleteLater);
    QEventLoop answer;
    QObject::connect(process, &QProcess::finished, &answer, &QEventLoop::quit);
    QTimer::singleShot(kAnswerWaitMs, &answer, &QEventLoop::quit);
    process->start(QStringLiteral("xdg-email"), args);
    if (!process->waitForStarted()) {
        process->deleteLater();
        return NoClient;
    }
    answer.exec();
    if (process->state() != QProcess::NotRunning) return Opened;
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
