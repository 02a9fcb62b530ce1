#pragma once
#include <QByteArray>
#include <QFile>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>

class TcpStream;

// Times and the port of mail sessions. Tests shorten the times.
struct SmtpOptions {
    int port = 25;
    int replyTimeoutMs = 20000;    // after a command, until the time-out message
    int connectTimeoutMs = 20000;  // connecting gives up after this
    static SmtpOptions& current();
};

// What one session sends.
struct OutgoingMail {
    QString server;
    QString from;
    QString subject;
    QString body;
    bool multipart = false;   // the attachment flag: a multipart message even with no file to send
    QStringList attachments;  // full paths of the files sent, in order
};

// One SMTP session with the mail server for one recipient, driven by the server's replies:
// connect, the greeting, HELO, MAIL FROM, RCPT TO, DATA, the message, QUIT. A reply is read up
// to its last line ("ddd text"), however the server's bytes arrive. Every outcome is reported
// through the signals; finished() comes once, last, unless the session was cancelled.
class SmtpSession : public QObject {
    Q_OBJECT
  public:
    SmtpSession(OutgoingMail mail, QString recipient, QObject* parent = nullptr);
    ~SmtpSession() override;

    // Starts connecting; false when that fails at once (the status says why, finished() does
    // not follow).
    bool start();
    // Closes the connection; nothing more is sent or reported.
    void cancel();

    // 0 after connecting; 1 to 6 the step whose command was sent last; 7 after QUIT's reply.
    int step() const { return step_; }
    bool connected() const { return sessionFlag_; }

  signals:
    void status(const QString& text);
    void replyLine(const QString& line);  // a line of the server's replies, for the log
    void repliesCleared();
    void progressShown();                      // an attachment is being sent
    void progress(int barTwips, int percent);  // the bar's width in twips of 3300, and the percent
    // A failure that is not the server's: place, number and description for the error report.
    void runtimeFailure(const QString& place, long number, const QString& description);
    void finished(bool delivered);

  private:
    void onConnected();
    void onConnectFailed(int error);
    void onReadable();
    void onReply(int code);
    void transmit();
    bool sendData(const QByteArray& bytes);
    void end(bool delivered);
    void closeConnection();
    void connectionLost();
    void startWait();
    // The message (step 5): its text, then each attachment's part, then the end of the data,
    // sent piece by piece, each as soon as the connection has taken the one before.
    void SendMimetxt();
    void pump();
    void schedule(int ms);
    void onAllWritten();
    void sendingFailed(int error);

    OutgoingMail mail_;
    QString recipient_;
    QPointer<TcpStream> socket_;
    bool sessionFlag_ = false;
    bool ended_ = false;
    int step_ = 0;
    int expected_ = 0;
    QByteArray replyBuffer_;
    QTimer replyTimer_;

    // The message's state while it goes out.
    enum class Phase { Idle, Text, PartHeader, Reading, Encoded, Closing, Done };
    Phase phase_ = Phase::Idle;
    QString boundary_;
    QByteArray outgoing_;  // the text being sent in pieces
    qsizetype sent_ = 0;
    int attachment_ = 0;
    QFile file_;
    qint64 fileSize_ = 0;
    QByteArray fileBytes_;
    bool awaitingDrain_ = false;
    QTimer pumpTimer_;
};
