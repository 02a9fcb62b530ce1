#pragma once
#include <QByteArray>
#include <QString>
#include <QUrl>

struct HttpReply {
    bool ok = false;  // a reply arrived (whatever its status)
    int status = 0;   // HTTP status, 0 when none
    QByteArray body;
    QString error;  // why no reply arrived
};

// Blocking HTTP GET: waits for the whole reply or the time-out, letting no other window event
// run meanwhile.
class HttpClient {
  public:
    virtual ~HttpClient() = default;
    virtual HttpReply get(const QUrl& url, int timeoutMs = 30000) = 0;

    static HttpClient& current();
    static void install(HttpClient* c);  // nullptr restores the production client
};

// Builds "http://host/path?k1=v1&k2=v2" with every value percent-encoded.
QUrl serviceUrl(const QString& host, const QString& path, const QList<std::pair<QString, QString>>& query);
