/*
 * Performs a blocking GET by running a local event loop until the reply finishes or a timer fires,
 * and builds query addresses. Callers reach the client through current(), which prefers an
 * installed one over the built-in. An installed client is not deleted here, so it must outlive its
 * use.
 */
#include "platform/net/http.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimer>

namespace {
class QtHttpClient : public HttpClient {
  public:
    HttpReply get(const QUrl& url, int timeoutMs) override {
        HttpReply out;
        QNetworkAccessManager manager;
        QNetworkRequest request(url);
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                             QNetworkRequest::NoLessSafeRedirectPolicy);
        QNetworkReply* reply = manager.get(request);
        QEventLoop loop;
        QTimer timer;
        timer.setSingleShot(true);
        QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        timer.start(timeoutMs);
        // Only network events: the user cannot start anything else while the request runs.
        loop.exec(QEventLoop::ExcludeUserInputEvents);
        // Either signal ends the loop, so the reply itself has to tell a time-out from an answer.
        if (!reply->isFinished()) {
            reply->abort();
            out.error = "The request timed out";
        } else {
            out.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
            out.body = reply->readAll();
            // A 404 sets error() yet carries a status, so ok is true and the body is kept.
            out.ok = reply->error() == QNetworkReply::NoError || out.status > 0;
            if (!out.ok) out.error = reply->errorString();
        }
        delete reply;
        return out;
    }
};
HttpClient* g_current = nullptr;
}  // namespace

HttpClient& HttpClient::current() {
    static QtHttpClient production;
    return g_current ? *g_current : production;
}

void HttpClient::install(HttpClient* c) { g_current = c; }

// Host, path and keys must arrive already encoded; values are encoded here: {"q", "a&b"} gives
// "?q=a%26b".
QUrl serviceUrl(const QString& host, const QString& path, const QList<std::pair<QString, QString>>& query) {
    QByteArray text = "http://" + host.toUtf8() + path.toUtf8();
    char sep = '?';
    for (const auto& [key, value] : query) {
        text += sep + key.toUtf8() + '=' + value.toUtf8().toPercentEncoding();
        sep = '&';
    }
    return QUrl::fromEncoded(text, QUrl::StrictMode);
}
