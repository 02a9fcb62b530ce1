/*
 * Plays the server side of SMTP on the test's own event loop, sending scripted replies and
 * recording what the client sends. A new connection is greeted at once; after that, each read adds
 * to the socket's pending bytes, which are cut into command lines or, after DATA, into a message,
 * and each piece cut off is answered from the script. Bytes of an unfinished line or message wait
 * for the next read. The socket list and the connection list grow together, so one index serves
 * both.
 */
#include "smtp_server.h"

#include <QTcpSocket>
#include <QTimer>

ScriptedSmtpServer::ScriptedSmtpServer() {
    replies = {{"GREETING", "220 mail.example.com ready\r\n"},
               {"HELO", "250 mail.example.com\r\n"},
               {"MAIL", "250 OK\r\n"},
               {"RCPT", "250 OK\r\n"},
               {"DATA", "354 End data with <CR><LF>.<CR><LF>\r\n"},
               {"END", "250 Queued\r\n"},
               {"QUIT", "221 Bye\r\n"}};
    server_.listen(QHostAddress::LocalHost, 0);
    connect(&server_, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* s = server_.nextPendingConnection()) {
            // The handler keeps the index and not a reference, since the list may move its entries
            // when it grows.
            const int index = int(connections.size());
            connections.append(Connection{});
            sockets_.append(s);
            connect(s, &QTcpSocket::readyRead, this, [this, s, index] { onData(s, index); });
            connect(s, &QTcpSocket::disconnected, this, [this, s] {
                ++closed;
                s->deleteLater();
            });
            answer(s, "GREETING");
        }
    });
}

void ScriptedSmtpServer::answer(QTcpSocket* s, const QByteArray& verb) {
    const QByteArray reply = replies.value(verb);
    if (reply == "CLOSE") {
        connections[sockets_.indexOf(s)].closedByServer = true;
        s->disconnectFromHost();
        return;
    }
    const qsizetype split = reply.indexOf('|');
    if (split < 0) {
        s->write(reply);
    } else {
        s->write(reply.left(split));
        s->flush();
        const QByteArray rest = reply.mid(split + 1);
        // With the socket as context, the timer's call is dropped if the socket is deleted first.
        QTimer::singleShot(100, s, [s, rest] { s->write(rest); });
    }
    if (verb == "QUIT") {
        s->flush();
        connections[sockets_.indexOf(s)].closedByServer = true;
        s->disconnectFromHost();
    }
}

void ScriptedSmtpServer::onData(QTcpSocket* s, int index) {
    const QByteArray bytes = s->readAll();
    Connection& c = connections[index];
    c.received += bytes;
    QByteArray& pending = pending_[s];
    pending += bytes;
    for (;;) {
        if (inData_.value(s)) {
            // Searched from where the last search stopped: a large message arrives in many reads.
            qsizetype& from = scanned_[s];
            // The end mark has five bytes, so up to four may have come earlier: after 10 bytes
            // searched, the next search starts at 6.
            const qsizetype end = pending.indexOf("\r\n.\r\n", qMax<qsizetype>(0, from - 4));
            if (end < 0) {
                from = pending.size();
                return;
            }
            from = 0;
            c.data = pending.left(end);
            pending.remove(0, end + 5);
            inData_[s] = false;
            answer(s, "END");
            continue;
        }
        const qsizetype cut = pending.indexOf("\r\n");
        if (cut < 0) return;
        const QByteArray line = pending.left(cut);
        pending.remove(0, cut + 2);
        const QByteArray verb = line.left(4).toUpper();
        // Set before answering, so bytes that came along with the DATA line are already taken as
        // message.
        if (verb == "DATA") inData_[s] = true;
        answer(s, verb);
    }
}

void ScriptedSmtpServer::sendLater(const QByteArray& bytes) {
    if (!sockets_.isEmpty() && sockets_.last() && sockets_.last()->state() == QAbstractSocket::ConnectedState)
        sockets_.last()->write(bytes);
}
