#pragma once
#include <QByteArray>
#include <QList>
#include <QTcpServer>

// A small HTTP server on 127.0.0.1 for tests: records each request's target and answers with
// a fixed body.
class LoopbackHttpServer : public QObject {
    Q_OBJECT
  public:
    explicit LoopbackHttpServer(QByteArray body = "OK");
    QString host() const;       // "127.0.0.1:port"
    QList<QByteArray> targets;  // the request targets, e.g. "/path?x=1"
    QByteArray body;

  private:
    QTcpServer server_;
};
