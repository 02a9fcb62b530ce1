#pragma once
#include <QByteArray>
#include <QObject>
#include <QString>
#include <functional>

class QSocketNotifier;
class QTimer;

// Socket services: TCP streams over non-blocking sockets whose events arrive on the event loop,
// IPv4 name lookup, and the numbers and English texts of socket failures. Failures are numbered
// as users of the program know them: 10061 refused, 10060 timed out, 10035 would block, 11001
// host not found, and so on (WinsockErrorText gives the text of each).

// A connected (or connecting) TCP stream. Its signals come from the event loop of its thread,
// never from inside one of its own calls.
class TcpStream : public QObject {
    Q_OBJECT
  public:
    explicit TcpStream(QObject* parent = nullptr);
    ~TcpStream() override;

    // The socket's descriptor, -1 when closed.
    int descriptor() const { return fd_; }
    bool isConnected() const { return connected_; }
    // Creates the socket; false (the reason in WSAGetLastError) when it cannot.
    bool open();
    // Starts connecting to an IPv4 address (network byte order); false at once when the attempt
    // fails, else connected() or connectFailed() follows, the latter at the latest after
    // `timeoutMs` (10060).
    bool connectTo(qint32 address, quint16 port, int timeoutMs);
    // Reads at most `max` bytes: the count, 0 when the peer has closed the connection, -1 on a
    // failure (WSAGetLastError; 10035 when nothing is there yet).
    qint64 read(char* buffer, qint64 max);
    // Queues all of `bytes` and hands them to the system as fast as it takes them. False when
    // the socket has failed (the stream is closed then; WSAGetLastError gives why); a failure
    // while queued bytes go out later closes the stream and emits writeFailed().
    bool write(const QByteArray& bytes);
    // Bytes queued and not yet taken by the system.
    qint64 bytesToWrite() const { return pending_.size() - sent_; }
    // Closes the socket at once; queued bytes are dropped. No signal follows.
    void close();

  signals:
    void connected();
    void connectFailed(int error);
    void readable();  // data can be read, or the peer has closed the connection
    void allWritten();
    void writeFailed(int error);

  private:
    void onWritable();
    void onConnectTimeout();
    void finishConnect();
    bool flush();

    int fd_ = -1;
    bool connected_ = false;
    QSocketNotifier* readNotifier_ = nullptr;
    QSocketNotifier* writeNotifier_ = nullptr;
    QTimer* connectTimer_ = nullptr;
    QByteArray pending_;
    qsizetype sent_ = 0;
};

// The socket library's started flag: StartWinsock sets it (and gives the library's description),
// EndWinsock clears it.
bool StartWinsock(QString& description);
void EndWinsock();
// Resolves `host` and starts a TCP connection to it with linger on, 0 seconds (closing resets
// the connection and drops unsent bytes). The stream is a child of `receiver` and reports
// connected() or connectFailed() within `timeoutMs`. nullptr when the attempt failed at once:
// the library is stopped and WSAGetLastError gives the reason.
TcpStream* ConnectSock(const QString& host, int port, QObject* receiver, int timeoutMs = 20000);
// Sets SO_LINGER and reads it back: 0, or -1 on failure.
int SetSockLinger(int socket, int onOff, int seconds);
// A dotted address as it is, else a name lookup's first IPv4 address; -1 when none.
qint32 GetHostByNameAlias(const QString& host);
// Dotted text of an address; "255.255.255.255" for -1.
QString GetAscIP(qint32 address);
QString AddrToIP(const QString& host);
// The local host's name, "Unknown" when it has none.
QString GetLocalHostName();
QString MyIP();
// True when the computer has a network connection beyond its loopback interface.
bool IsConnected();
// Replaces the connection test (tests); an empty function restores the real one.
void SetConnectedStateQuery(std::function<bool()> query);
// The English text of a socket failure number, or empty text.
QString WinsockErrorText(int number);
// The number of the last socket failure on this thread.
int WSAGetLastError();
