/*
 * Runs TCP connections on non-blocking descriptors driven by the event loop, and looks up IPv4
 * addresses and host names. ConnectSock chains the lookup, the socket, its linger setting and the
 * connection attempt; from then on notifiers and a timer move the stream to connected or closed.
 * Written bytes wait in a queue that drains as the system takes them. System error codes are
 * translated to the program's own numbers and kept per thread, where WSAGetLastError reads them
 * after a failure.
 */
#include "platform/net/sockets.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QHash>
#include <QNetworkInterface>
#include <QSocketNotifier>
#include <QTimer>
#include <cerrno>
#include <cstring>

namespace {

// Set on failure and not reset on success, so it means something only right after a reported
// failure.
thread_local int t_lastError = 0;
bool g_started = false;
std::function<bool()> g_connectedQuery;

// The failure numbers the program reports for the system's error codes.
int failureNumber(int code) {
    // Several codes share a number, such as EPIPE and ECONNRESET with 10054, so the mapping cannot
    // be reversed. A code missing from the table is returned unchanged.
    static const QHash<int, int> numbers = {
        {EINTR, 10004},           {EBADF, 10009},           {EACCES, 10013},        {EPERM, 10013},
        {EFAULT, 10014},          {EINVAL, 10022},          {EMFILE, 10024},        {ENFILE, 10024},
        {EAGAIN, 10035},          {EINPROGRESS, 10036},     {EALREADY, 10037},      {ENOTSOCK, 10038},
        {EDESTADDRREQ, 10039},    {EMSGSIZE, 10040},        {EPROTOTYPE, 10041},    {ENOPROTOOPT, 10042},
        {EPROTONOSUPPORT, 10043}, {ESOCKTNOSUPPORT, 10044}, {EOPNOTSUPP, 10045},    {EPFNOSUPPORT, 10046},
        {EAFNOSUPPORT, 10047},    {EADDRINUSE, 10048},      {EADDRNOTAVAIL, 10049}, {ENETDOWN, 10050},
        {ENETUNREACH, 10051},     {ENETRESET, 10052},       {ECONNABORTED, 10053},  {ECONNRESET, 10054},
        {EPIPE, 10054},           {ENOBUFS, 10055},         {ENOMEM, 10055},        {EISCONN, 10056},
        {ENOTCONN, 10057},        {ESHUTDOWN, 10058},       {ETOOMANYREFS, 10059},  {ETIMEDOUT, 10060},
        {ECONNREFUSED, 10061},    {ELOOP, 10062},           {ENAMETOOLONG, 10063},  {EHOSTDOWN, 10064},
        {EHOSTUNREACH, 10065},    {ENOTEMPTY, 10066},       {EUSERS, 10068},        {EDQUOT, 10069},
        {ESTALE, 10070},          {EREMOTE, 10071},
    };
    return numbers.value(code, code);
}

// Must run before another system call can overwrite errno, hence ahead of close() on the failure
// paths.
void setLastErrorFromErrno() { t_lastError = failureNumber(errno); }

void closeDescriptor(int fd) {
    if (fd >= 0) ::close(fd);
}

}  // namespace

// --- TcpStream -----------------------------------------------------------------------------

TcpStream::TcpStream(QObject* parent) : QObject(parent) {}

TcpStream::~TcpStream() { close(); }

bool TcpStream::open() {
    close();
    // Non-blocking mode keeps connect, send and recv from stalling the event loop; close-on-exec
    // keeps programs started by this one from inheriting the descriptor.
    fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, IPPROTO_TCP);
    if (fd_ < 0) {
        setLastErrorFromErrno();
        return false;
    }
    return true;
}

bool TcpStream::connectTo(qint32 address, quint16 port, int timeoutMs) {
    if (fd_ < 0 && !open()) return false;
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(port);
    to.sin_addr.s_addr = static_cast<in_addr_t>(address);
    // Whether the connection is made at once or later, the write notifier reports it from the
    // event loop.
    if (::connect(fd_, reinterpret_cast<const sockaddr*>(&to), sizeof to) != 0 && errno != EINPROGRESS) {
        setLastErrorFromErrno();
        close();
        return false;
    }
    writeNotifier_ = new QSocketNotifier(fd_, QSocketNotifier::Write, this);
    connect(writeNotifier_, &QSocketNotifier::activated, this, &TcpStream::onWritable);
    connectTimer_ = new QTimer(this);
    connectTimer_->setSingleShot(true);
    connect(connectTimer_, &QTimer::timeout, this, &TcpStream::onConnectTimeout);
    connectTimer_->start(timeoutMs);
    return true;
}

void TcpStream::onConnectTimeout() {
    if (connected_ || fd_ < 0) return;
    close();
    // The system's own ETIMEDOUT also maps to 10060, so a receiver sees both kinds of time-out
    // alike.
    t_lastError = 10060;
    emit connectFailed(10060);
}

// The flag and the disabled notifier must both be in place before connected() is emitted: a slot
// may call write(), which requires connected_ and may switch the notifier on again.
void TcpStream::finishConnect() {
    if (connectTimer_) connectTimer_->stop();
    connected_ = true;
    writeNotifier_->setEnabled(false);
    readNotifier_ = new QSocketNotifier(fd_, QSocketNotifier::Read, this);
    connect(readNotifier_, &QSocketNotifier::activated, this, &TcpStream::readable);
    emit connected();
}

void TcpStream::onWritable() {
    if (fd_ < 0) return;
    if (!connected_) {
        // The outcome of a non-blocking connect waits in SO_ERROR: 0 means it was made, while
        // ECONNREFUSED reaches connectFailed() as 10061.
        int code = 0;
        socklen_t len = sizeof code;
        if (::getsockopt(fd_, SOL_SOCKET, SO_ERROR, &code, &len) != 0) code = errno;
        if (code == 0) {
            finishConnect();
        } else {
            close();
            t_lastError = failureNumber(code);
            emit connectFailed(t_lastError);
        }
        return;
    }
    if (!flush()) {
        const int error = t_lastError;
        // Closed before the signal goes out, so a slot finds the stream reset and can call
        // connectTo() again.
        close();
        emit writeFailed(error);
        return;
    }
    if (bytesToWrite() == 0) {
        // A socket with room in its send buffer stays writable, so an enabled notifier would keep
        // firing. Disabling comes before the signal because a slot that writes more may enable it
        // anew.
        writeNotifier_->setEnabled(false);
        emit allWritten();
    }
}

// Sends from offset sent_ until the queue is empty or the system takes no more, which still counts
// as success. With 10 bytes queued and 4 taken, sent_ is 4 and bytesToWrite() is 6; queuing 5 more
// makes it 11. The buffer is cleared only once everything has gone, so the rest is not shifted
// after each send.
bool TcpStream::flush() {
    while (sent_ < pending_.size()) {
        // MSG_NOSIGNAL makes a vanished peer show up as EPIPE, hence 10054, instead of a SIGPIPE
        // that would by default end the process.
        const ssize_t n =
            ::send(fd_, pending_.constData() + sent_, size_t(pending_.size() - sent_), MSG_NOSIGNAL);
        if (n < 0) {
            if (errno == EINTR) continue;
            if (errno == EAGAIN || errno == EWOULDBLOCK) break;
            setLastErrorFromErrno();
            return false;
        }
        sent_ += n;
    }
    if (sent_ == pending_.size()) {
        pending_.clear();
        sent_ = 0;
    }
    return true;
}

bool TcpStream::write(const QByteArray& bytes) {
    if (fd_ < 0 || !connected_) {
        t_lastError = 10057;
        return false;
    }
    pending_ += bytes;
    if (!flush()) {
        // close() leaves t_lastError alone, so the number set in flush() still reaches the caller.
        close();
        return false;
    }
    if (bytesToWrite() == 0) {
        // Reported from the event loop, so that a caller is never re-entered from its own call.
        QTimer::singleShot(0, this, [this] {
            // The state is checked anew because the stream may have closed or gained unsent bytes
            // since; in the latter case onWritable() reports later. Two writes that both go out at
            // once can give two signals.
            if (fd_ >= 0 && bytesToWrite() == 0) emit allWritten();
        });
    } else {
        writeNotifier_->setEnabled(true);
    }
    return true;
}

qint64 TcpStream::read(char* buffer, qint64 max) {
    if (fd_ < 0) {
        t_lastError = 10038;
        return -1;
    }
    for (;;) {
        const ssize_t n = ::recv(fd_, buffer, size_t(max), 0);
        // Zero is passed on as the end of the stream; a socket with nothing to read yet gives
        // EAGAIN instead, and so -1 with 10035.
        if (n >= 0) return n;
        if (errno == EINTR) continue;
        setLastErrorFromErrno();
        return -1;
    }
}

void TcpStream::close() {
    // close() may run inside a notifier's or the timer's own signal: they go when it is over.
    for (QSocketNotifier* n : {readNotifier_, writeNotifier_}) {
        if (!n) continue;
        // Disabled before the descriptor is closed: the system may give the same number to the
        // next socket, which a live notifier would then watch.
        n->setEnabled(false);
        n->deleteLater();
    }
    readNotifier_ = writeNotifier_ = nullptr;
    if (connectTimer_) {
        connectTimer_->stop();
        connectTimer_->deleteLater();
        connectTimer_ = nullptr;
    }
    closeDescriptor(fd_);
    fd_ = -1;
    connected_ = false;
    pending_.clear();
    sent_ = 0;
}

// --- the routines --------------------------------------------------------------------------

bool StartWinsock(QString& description) {
    if (!g_started) {
        g_started = true;
        description = QStringLiteral("Berkeley sockets");
    }
    return g_started;
}

// The flag is not a count: one call clears it however many starts came before.
void EndWinsock() { g_started = false; }

TcpStream* ConnectSock(const QString& host, int port, QObject* receiver, int timeoutMs) {
    QString description;
    StartWinsock(description);
    const qint32 address = GetHostByNameAlias(host);
    auto fail = [](TcpStream* stream) -> TcpStream* {
        // The number is saved across the cleanup so that the caller reads why the attempt failed,
        // whatever the cleanup does.
        const int error = t_lastError;
        delete stream;
        EndWinsock();
        t_lastError = error;
        return nullptr;
    };
    if (address == -1) return fail(nullptr);
    auto* stream = new TcpStream(receiver);
    // Opened here rather than left to connectTo(), because the linger option needs a descriptor
    // and should already hold if a time-out closes the socket.
    if (!stream->open()) return fail(stream);
    if (SetSockLinger(stream->descriptor(), 1, 0) == -1) return fail(stream);
    if (!stream->connectTo(address, quint16(port), timeoutMs)) return fail(stream);
    return stream;
}

int SetSockLinger(int socket, int onOff, int seconds) {
    linger value{};
    value.l_onoff = onOff;
    value.l_linger = seconds;
    if (::setsockopt(socket, SOL_SOCKET, SO_LINGER, &value, sizeof value) != 0) {
        setLastErrorFromErrno();
        return -1;
    }
    // Only a failing call counts; the value read back is not compared with the one set.
    socklen_t len = sizeof value;
    if (::getsockopt(socket, SOL_SOCKET, SO_LINGER, &value, &len) != 0) {
        setLastErrorFromErrno();
        return -1;
    }
    return 0;
}

qint32 GetHostByNameAlias(const QString& host) {
    const QByteArray name = host.toUtf8();
    const in_addr_t dotted = ::inet_addr(name.constData());
    if (dotted != INADDR_NONE) return static_cast<qint32>(dotted);
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    // An empty name skips the lookup and ends as 11001 through the default case below.
    const int rc = name.isEmpty() ? EAI_NONAME : ::getaddrinfo(name.constData(), nullptr, &hints, &found);
    if (rc != 0 || !found) {
        switch (rc) {
            case EAI_AGAIN:
                t_lastError = 11002;
                break;
            case EAI_FAIL:
                t_lastError = 11003;
                break;
#ifdef EAI_NODATA
            case EAI_NODATA:
                t_lastError = 11004;
                break;
#endif
            default:
                t_lastError = 11001;
                break;
        }
        return -1;
    }
    // The hints ask for AF_INET alone, which makes this cast valid. The address is copied out
    // before the list is freed.
    const auto* in = reinterpret_cast<const sockaddr_in*>(found->ai_addr);
    const qint32 address = static_cast<qint32>(in->sin_addr.s_addr);
    ::freeaddrinfo(found);
    return address;
}

QString GetAscIP(qint32 address) {
    in_addr a{};
    // A failed lookup's -1 has all 32 bits set, which is why it prints as 255.255.255.255.
    a.s_addr = static_cast<in_addr_t>(address);
    char text[INET_ADDRSTRLEN] = {};
    if (!::inet_ntop(AF_INET, &a, text, sizeof text)) return QStringLiteral("255.255.255.255");
    return QString::fromLatin1(text).left(32);
}

QString AddrToIP(const QString& host) { return GetAscIP(GetHostByNameAlias(host)); }

QString GetLocalHostName() {
    // gethostname is offered 255 of the 256 bytes, so the last one stays zero and a cut name is
    // still terminated.
    char name[256] = {};
    if (::gethostname(name, sizeof name - 1) != 0) setLastErrorFromErrno();
    const QString text = QString::fromLocal8Bit(name, qsizetype(strnlen(name, sizeof name)));
    return text.isEmpty() ? QStringLiteral("Unknown") : text;
}

// The result depends on how the resolver maps the machine's own name, which can be a loopback
// address.
QString MyIP() { return AddrToIP(GetLocalHostName()); }

bool IsConnected() {
    if (g_connectedQuery) return g_connectedQuery();
    // Looks at local interfaces and sends nothing, so true does not prove that a remote host can
    // be reached. Link-local addresses do not count because an interface can give itself one
    // without a network.
    for (const QNetworkInterface& i : QNetworkInterface::allInterfaces()) {
        const auto flags = i.flags();
        if (!(flags & QNetworkInterface::IsUp) || !(flags & QNetworkInterface::IsRunning) ||
            (flags & QNetworkInterface::IsLoopBack))
            continue;
        for (const QNetworkAddressEntry& e : i.addressEntries())
            if (!e.ip().isLoopback() && !e.ip().isLinkLocal()) return true;
    }
    return false;
}

void SetConnectedStateQuery(std::function<bool()> query) { g_connectedQuery = std::move(query); }

QString WinsockErrorText(int number) {
    static const QHash<int, const char*> texts = {
        {10004, "Interrupted system call."},
        {10009, "Bad file number."},
        {10013, "Permission Denied."},
        {10014, "Bad Address."},
        {10022, "Invalid Argument."},
        {10024, "Too many open files."},
        {10035, "Operation would block."},
        {10036, "Operation now in progress."},
        {10037, "Operation already in progress."},
        {10038, "Socket operation on nonsocket."},
        {10039, "Destination address required."},
        {10040, "Message too long."},
        {10041, "Protocol wrong type for socket."},
        {10042, "Protocol not available."},
        {10043, "Protocol not supported."},
        {10044, "Socket type not supported."},
        {10045, "Operation not supported on socket."},
        {10046, "Protocol family not supported."},
        {10047, "Address family not supported by protocol family."},
        {10048, "Address already in use."},
        {10049, "Can't assign requested address."},
        {10050, "Network is down."},
        {10051, "Network is unreachable."},
        {10052, "Network dropped connection."},
        {10053, "Software caused connection abort."},
        {10054, "Connection reset by peer."},
        {10055, "No buffer space available."},
        {10056, "Socket is already connected."},
        {10057, "Socket is not connected."},
        {10058, "Can't send after socket shutdown."},
        {10059, "Too many references: can't splice."},
        {10060, "Connection timed out."},
        {10061, "Connection refused."},
        {10062, "Too many levels of symbolic links."},
        {10063, "File name too long."},
        {10064, "Host is down."},
        {10065, "No route to host."},
        {10066, "Directory not empty."},
        {10067, "Too many processes."},
        {10068, "Too many users."},
        {10069, "Disk quota exceeded."},
        {10070, "Stale NFS file handle."},
        {10071, "Too many levels of remote in path."},
        {10091, "Network subsystem is unusable."},
        {10092, "Winsock DLL cannot support this application."},
        {10093, "Winsock not initialized."},
        {10101, "Disconnect."},
        {11001, "Host not found."},
        {11002, "Nonauthoritative host not found."},
        {11003, "Nonrecoverable error."},
        {11004, "Valid name, no data record of requested type."},
    };
    // An unlisted number, such as a system code that failureNumber() passed through, gives a null
    // string, so a caller showing it needs a text of its own.
    const char* text = texts.value(number, nullptr);
    return text ? QString::fromLatin1(text) : QString();
}

int WSAGetLastError() { return t_lastError; }
