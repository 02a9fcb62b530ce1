#pragma once
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QTcpServer>

class QTcpSocket;

// A mail server on 127.0.0.1 for tests that answers from a script. It greets, answers each
// command by its verb, takes the data up to its end line and answers QUIT by closing. Every
// connection's bytes from the client are kept.
class ScriptedSmtpServer : public QObject {
    Q_OBJECT
  public:
    ScriptedSmtpServer();
    quint16 port() const { return server_.serverPort(); }

    // What the server sends for "GREETING", "HELO", "MAIL", "RCPT", "DATA", "END" (the end of
    // the data) and "QUIT". A reply may hold "|" to send it in two writes, the second one
    // later; "" sends nothing; "CLOSE" closes the connection instead of answering.
    QHash<QByteArray, QByteArray> replies;

    struct Connection {
        QByteArray received;  // everything the client sent
        QByteArray data;      // the message between DATA's reply and the end line, as sent
        bool closedByServer = false;
    };
    QList<Connection> connections;
    int closed = 0;  // connections that have ended

    // Sends more bytes on the last connection.
    void sendLater(const QByteArray& bytes);

  private:
    void answer(QTcpSocket* s, const QByteArray& verb);
    void onData(QTcpSocket* s, int index);

    QTcpServer server_;
    QList<QPointer<QTcpSocket>> sockets_;
    QHash<QTcpSocket*, QByteArray> pending_;
    QHash<QTcpSocket*, bool> inData_;
    QHash<QTcpSocket*, qsizetype> scanned_;
};
