/*
 * Listens on a loopback port and gives each connection its own buffer, which gathers bytes until
 * the blank line that ends the request headers. The target is then recorded, the current body sent
 * and the connection closed.
 */
#include "support/http_server.h"

#include <QTcpSocket>

LoopbackHttpServer::LoopbackHttpServer(QByteArray b) : body(std::move(b)) {
    // Port 0 lets the system pick a free port, which host() reports.
    server_.listen(QHostAddress::LocalHost, 0);
    connect(&server_, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* s = server_.nextPendingConnection()) {
            auto* buffer = new QByteArray;
            connect(s, &QTcpSocket::readyRead, s, [this, s, buffer] {
                buffer->append(s->readAll());
                const int end = buffer->indexOf("\r\n\r\n");
                if (end < 0) return;
                const QList<QByteArray> first = buffer->left(buffer->indexOf("\r\n")).split(' ');
                // "GET /path?x=1 HTTP/1.1" splits into three parts, of which part 1 is the target.
                targets.append(first.value(1));
                s->write(
                    "HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nConnection: close\r\nContent-Length: " +
                    QByteArray::number(body.size()) + "\r\n\r\n" + body);
                s->disconnectFromHost();
                buffer->clear();
            });
            connect(s, &QTcpSocket::disconnected, s, [s, buffer] {
                delete buffer;
                s->deleteLater();
            });
        }
    });
}

QString LoopbackHttpServer::host() const { return QString("127.0.0.1:%1").arg(server_.serverPort()); }
