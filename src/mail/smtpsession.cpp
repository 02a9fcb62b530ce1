/*
 * Delivers one mail as a state machine on the Qt event loop. Socket signals bring in the server's
 * bytes, which are cut into lines; the code of each complete reply is compared with expected_, and
 * a match raises step_ and sends the next command. At step 5 control passes to a timer-driven
 * pump, which sends the message in phases, waiting for the socket to drain after each piece, and
 * hands back to the replies once the end of the data is out. Failures met along the way close the
 * socket first and then go through end(), which lets finished() out once.
 */
#include "mail/smtpsession.h"

#include <QFileInfo>

#include "mail/Base64.h"
#include "mail/mimemessage.h"
#include "platform/core/errors.h"
#include "platform/desktop/desktop.h"
#include "platform/net/sockets.h"

namespace {
constexpr qsizetype kPiece = 8192;        // bytes handed to the socket at a time
constexpr qint64 kReadBlock = 32768;      // bytes read from an attachment at a time
constexpr qsizetype kLongestLine = 4096;  // a reply line longer than this is not a reply
}  // namespace

SmtpOptions& SmtpOptions::current() {
    static SmtpOptions options;
    return options;
}

SmtpSession::SmtpSession(OutgoingMail mail, QString recipient, QObject* parent)
    : QObject(parent), mail_(std::move(mail)), recipient_(mime::trimBlanks(recipient)) {
    replyTimer_.setSingleShot(true);
    // The time-out only reports. The connection stays open, so a reply that comes later still
    // moves the session on.
    connect(&replyTimer_, &QTimer::timeout, this,
            [this] { emit status("SMTP service error, timed out while waiting for response"); });
    pumpTimer_.setSingleShot(true);
    connect(&pumpTimer_, &QTimer::timeout, this, &SmtpSession::pump);
}

SmtpSession::~SmtpSession() { closeConnection(); }

bool SmtpSession::start() {
    const SmtpOptions& options = SmtpOptions::current();
    socket_ = ConnectSock(mail_.server, options.port, this, options.connectTimeoutMs);
    if (!socket_) {
        emit status("Cannot Connect to " + mail_.server + WinsockErrorText(WSAGetLastError()));
        EndWinsock();
        // Set directly instead of through end(), which would emit finished().
        ended_ = true;
        return false;
    }
    connect(socket_, &TcpStream::connected, this, &SmtpSession::onConnected);
    connect(socket_, &TcpStream::connectFailed, this, &SmtpSession::onConnectFailed);
    connect(socket_, &TcpStream::readable, this, &SmtpSession::onReadable);
    connect(socket_, &TcpStream::allWritten, this, &SmtpSession::onAllWritten);
    connect(socket_, &TcpStream::writeFailed, this, &SmtpSession::sendingFailed);
    return true;
}

// Does the clean-up without end(), so finished() is not emitted; with ended_ set, a later end() or
// pump() returns at once.
void SmtpSession::cancel() {
    closeConnection();
    EndWinsock();
    ended_ = true;
    replyTimer_.stop();
    pumpTimer_.stop();
    file_.close();
}

void SmtpSession::onConnected() {
    emit status("Connected to " + mail_.server);
    // From here on received lines count as replies; before this they are only logged.
    sessionFlag_ = true;
    step_ = 0;
    emit repliesCleared();
    expected_ = 220;  // the greeting, awaited without a time-out
}

void SmtpSession::onConnectFailed(int error) {
    closeConnection();
    emit status("Cannot Connect to " + mail_.server + WinsockErrorText(error));
    EndWinsock();
    end(false);
}

void SmtpSession::onReadable() {
    if (!socket_) return;
    char buffer[2048];
    const qint64 n = socket_->read(buffer, sizeof buffer);
    // This one error leaves the session waiting for the next readable signal. Zero bytes or
    // another error counts as a lost connection.
    if (n < 0 && WSAGetLastError() == 10035) return;
    if (n <= 0) {
        connectionLost();
        return;
    }
    replyBuffer_.append(buffer, n);
    // A reply ends with its line "ddd text"; the lines "ddd-text" before it are only logged.
    for (qsizetype cut = replyBuffer_.indexOf('\n'); cut >= 0 && socket_; cut = replyBuffer_.indexOf('\n')) {
        // The line leaves the buffer before it is handled, and the loop tests socket_ again on
        // each round because onReply() may have closed the connection. An unfinished line stays
        // for the next read.
        QByteArray line = replyBuffer_.left(cut);
        replyBuffer_.remove(0, cut + 1);
        if (line.endsWith('\r')) line.chop(1);
        emit replyLine(QString::fromUtf8(line));
        if (!sessionFlag_) continue;
        bool number = line.size() >= 3;
        for (int i = 0; i < 3 && number; ++i) number = line[i] >= '0' && line[i] <= '9';
        if (number && line.size() > 3 && line[3] == '-') continue;
        // "250 OK" and a bare "250" give 250; "OK" or "250x" gives -1, which equals no expected
        // code and so ends the session.
        onReply(number && (line.size() == 3 || line[3] == ' ') ? line.left(3).toInt() : -1);
    }
    // What remains has no line end yet. The limit keeps a server that never ends its line from
    // growing the buffer without bound.
    if (socket_ && replyBuffer_.size() > kLongestLine) onReply(-1);
}

void SmtpSession::onReply(int code) {
    if (code != expected_) {
        closeConnection();
        EndWinsock();
        emit status("The Server responds with an unexpected Response Code!");
        end(false);
        return;
    }
    replyTimer_.stop();
    // Raised before transmit(), so step_ names the command about to go out: the greeting's 220
    // turns 0 into 1, which sends HELO and awaits 250.
    ++step_;
    transmit();
}

void SmtpSession::transmit() {
    switch (step_) {
        case 1: {
            expected_ = 250;
            // The part after "@" names this side: "user@host" gives "host". A sender without "@"
            // is used whole.
            const qsizetype at = mail_.from.indexOf('@');
            sendData("HELO " + (at < 0 ? mail_.from : mail_.from.mid(at + 1)).toUtf8() + "\r\n");
            break;
        }
        case 2:
            expected_ = 250;
            sendData("MAIL FROM: <" + mime::trimBlanks(mail_.from).toUtf8() + ">\r\n");
            break;
        case 3:
            expected_ = 250;
            sendData("RCPT TO: <" + recipient_.toUtf8() + ">\r\n");
            break;
        case 4:
            expected_ = 354;
            sendData("DATA\r\n");
            break;
        case 5:
            expected_ = 250;
            SendMimetxt();
            return;  // the wait starts when the end of the data has gone out
        case 6:
            expected_ = 221;
            sendData("QUIT\r\n");
            break;
        // Reached at step 7, either by the 221 reply or from connectionLost() when the server hung
        // up after QUIT was sent.
        default:  // QUIT answered: the server is done with this message
            closeConnection();
            EndWinsock();
            emit status("Email has been sent!");
            emit progress(3300, 100);
            emit repliesCleared();
            step_ = 0;
            end(true);
            return;
    }
    // A failed sendData() has already ended the session and cleared socket_; starting the timer
    // then would report a time-out for a finished session.
    if (socket_) startWait();
}

// On false the session is already closed and ended, so callers must return without touching the
// message state.
bool SmtpSession::sendData(const QByteArray& bytes) {
    if (!socket_) return false;
    if (!socket_->write(bytes)) {
        sendingFailed(WSAGetLastError());
        return false;
    }
    return true;
}

void SmtpSession::sendingFailed(int error) {
    closeConnection();
    emit status("Cannot Send Request." + QString::number(error) + WinsockErrorText(error));
    EndWinsock();
    end(false);
}

void SmtpSession::connectionLost() {
    closeConnection();
    EndWinsock();
    // At step 5 the loss is still a failure even if the whole message went out, because the 250
    // that accepts it has not been seen.
    if (step_ >= 6) {
        // Closed after QUIT was sent: the message was taken with DATA's reply.
        step_ = 7;
        transmit();
        return;
    }
    emit status("The Server has closed the connection!");
    end(false);
}

void SmtpSession::startWait() { replyTimer_.start(SmtpOptions::current().replyTimeoutMs); }

// Often runs inside a slot called by this very socket, hence deleteLater() rather than an
// immediate delete. Clearing socket_ makes a second call harmless and stops the loops and steps
// that test it.
void SmtpSession::closeConnection() {
    if (socket_) {
        socket_->close();
        socket_->deleteLater();
        socket_ = nullptr;
    }
}

// Does not close the socket; callers do that first. finished() is emitted last, when the timers,
// file and buffers are already released.
void SmtpSession::end(bool delivered) {
    if (ended_) return;
    ended_ = true;
    replyTimer_.stop();
    pumpTimer_.stop();
    file_.close();
    fileBytes_.clear();
    outgoing_.clear();
    emit finished(delivered);
}

// --- the message ---------------------------------------------------------------------------

void SmtpSession::SendMimetxt() {
    // An empty boundary also marks a plain message later on: the Text phase then skips the
    // attachments and Closing sends no boundary line.
    boundary_ = mail_.multipart ? mime::boundaryFor(mail_.body) : QString();
    outgoing_ =
        mime::messageText({mail_.from, recipient_, mail_.subject, Clock::now()}, mail_.body, boundary_);
    sent_ = 0;
    attachment_ = 0;
    phase_ = Phase::Text;
    schedule(0);
}

// One single-shot timer serves all steps, and starting it again replaces a pending run, so pump
// steps never pile up. A delay of 0 returns to the event loop first.
void SmtpSession::schedule(int ms) { pumpTimer_.start(ms); }

void SmtpSession::onAllWritten() {
    // Only a pump step that handed over data waits for the drain; the signal is ignored at other
    // times, such as after a command.
    if (!awaitingDrain_) return;
    awaitingDrain_ = false;
    schedule(0);
}

void SmtpSession::pump() {
    if (!socket_ || ended_) return;
    // The next step runs once the socket has taken everything handed to it.
    auto thenAfterDrain = [this] { awaitingDrain_ = true; };
    switch (phase_) {
        case Phase::Text: {
            const QByteArray piece = outgoing_.mid(sent_, kPiece);
            if (!sendData(piece)) return;
            sent_ += piece.size();
            const qint64 total = outgoing_.size();
            // The bar reaches 2400 of its 3300 twips here while the percent runs to 100. With 8192
            // of 20000 bytes sent, that is 983 twips and 40 percent.
            emit progress(int(24 * (100 * sent_) / total), int(100 * sent_ / total));
            emit status(QString("Sending message body... %1 Bytes from %2").arg(sent_).arg(total));
            if (sent_ >= total) {
                outgoing_.clear();
                phase_ = boundary_.isEmpty() ? Phase::Closing : Phase::PartHeader;
            }
            thenAfterDrain();
            return;
        }
        case Phase::PartHeader: {
            if (attachment_ >= mail_.attachments.size()) {
                phase_ = Phase::Closing;
                // Nothing was written in this step, so there is no drain to wait for and the timer
                // must start the next one.
                schedule(0);
                return;
            }
            const QString path = mail_.attachments[attachment_];
            if (!sendData(mime::attachmentHeader(mime::trimBlanks(QFileInfo(path).fileName()), boundary_)))
                return;
            emit progressShown();
            emit status("Loading \"" + path + "\"");
            file_.setFileName(path);
            // The part header is already with the socket, so the part cannot be dropped any more.
            // The connection is closed without the end of the data, and the message stays
            // incomplete for the server.
            if (!file_.open(QIODevice::ReadOnly)) {
                const bool missing = !file_.exists();
                const QString why = file_.errorString();
                closeConnection();
                EndWinsock();
                emit runtimeFailure("SendMimeAttachment",
                                    missing ? err::FileNotFound : err::PathFileAccessError,
                                    missing ? QString("File not found") : why);
                end(false);
                return;
            }
            // Used for the progress display only; the reads themselves decide where the file ends.
            fileSize_ = file_.size();
            fileBytes_.clear();
            phase_ = Phase::Reading;
            thenAfterDrain();
            return;
        }
        case Phase::Reading: {
            // One block per run keeps the event loop turning. The blocks gather in fileBytes_, so
            // the whole file is held in memory before it is encoded.
            const QByteArray block = file_.read(kReadBlock);
            if (file_.error() != QFileDevice::NoError) {
                // The data is not ended: the server must not take a message without this file.
                const QString why = file_.errorString();
                closeConnection();
                EndWinsock();
                emit runtimeFailure("SendMimeAttachment", err::PathFileAccessError, why);
                end(false);
                return;
            }
            fileBytes_ += block;
            if (fileSize_ > 0) {
                // Reading fills the first half of the bar: 32768 of 100000 bytes give 16 percent
                // and 528 twips. The cap holds if the file grows meanwhile.
                const qint64 half = qMin<qint64>(50, 50 * fileBytes_.size() / fileSize_);
                emit progress(int(33 * half), int(half));
            }
            if (block.size() < kReadBlock || file_.atEnd()) {
                file_.close();
                // An empty file consists of its part header alone. Going on here also keeps
                // Encoded, which divides by the text's size, from starting with no bytes to
                // encode.
                if (fileBytes_.isEmpty()) {
                    ++attachment_;
                    phase_ = Phase::PartHeader;
                    schedule(0);
                    return;
                }
                Base64 codec;
                QByteArray encoded;
                codec.EncodeB64(fileBytes_, encoded);
                fileBytes_.clear();
                codec.Span(76, encoded, outgoing_);
                sent_ = 0;
                phase_ = Phase::Encoded;
                schedule(0);
                return;
            }
            schedule(0);
            return;
        }
        case Phase::Encoded: {
            const QByteArray piece = outgoing_.mid(sent_, kPiece);
            if (!sendData(piece)) return;
            sent_ += piece.size();
            const qint64 total = outgoing_.size();
            // Sending fills the second half, starting from 1650 = 33 * 50: with half the text
            // sent, 2475 twips and 75 percent.
            emit progress(int(1650 + 33 * (50 * sent_) / total), int(50 + 50 * sent_ / total));
            const QString name = mime::trimBlanks(QFileInfo(mail_.attachments[attachment_]).fileName());
            emit status(QString("Sending %1... %2 Bytes from %3").arg(name).arg(sent_).arg(total));
            if (sent_ >= total) {
                outgoing_.clear();
                ++attachment_;
                phase_ = Phase::PartHeader;
            }
            thenAfterDrain();
            return;
        }
        case Phase::Closing:
            if (!sendData((boundary_.isEmpty() ? QByteArray() : mime::closingBoundary(boundary_)) +
                          mime::kEndOfData))
                return;
            // No drain is awaited here. The server's 250, expected since step 5 began, raises
            // step_ to 6 and sends QUIT.
            phase_ = Phase::Done;
            startWait();
            return;
        case Phase::Idle:
        case Phase::Done:
            return;
    }
}
