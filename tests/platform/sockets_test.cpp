#include "platform/net/sockets.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <sys/socket.h>

#include <QPointer>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

namespace {

// A port on 127.0.0.1 where nothing listens.
quint16 closedPort() {
    // Port 0 lets the system pick a free port. The probe stops listening when it is destroyed on
    // return, which leaves the port closed.
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

// Connects and waits for the outcome: the stream when connected, nullptr otherwise (`error`
// then holds the failure number).
TcpStream* connectAndWait(const QString& host, int port, QObject* owner, int* error, int timeoutMs = 5000) {
    TcpStream* s = ConnectSock(host, port, owner, timeoutMs);
    // No stream means the attempt failed at once. A stream means only that it has begun, and a
    // signal brings the outcome.
    if (!s) {
        *error = WSAGetLastError();
        return nullptr;
    }
    bool done = false;
    QObject::connect(s, &TcpStream::connected, owner, [&] { done = true; });
    QObject::connect(s, &TcpStream::connectFailed, owner, [&](int e) {
        *error = e;
        done = true;
    });
    // Waits five seconds longer than the stream's own limit, so that connectFailed can bring its
    // number first: with a limit of 300 ms the wait is 5300 ms. The value -1 marks an attempt that
    // reported nothing.
    if (!QTest::qWaitFor([&] { return done; }, timeoutMs + 5000)) *error = -1;
    return s->isConnected() ? s : nullptr;
}

// A stream connected to a server on 127.0.0.1; accept() gives the server's end.
class LoopbackStream : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(server.listen(QHostAddress::LocalHost, 0));
        int error = 0;
        s = connectAndWait("127.0.0.1", server.serverPort(), &owner, &error);
        // A fatal failure in SetUp keeps the test body from running, so the tests may use s
        // without a check.
        ASSERT_NE(s, nullptr) << error;
    }
    QTcpSocket* accept() {
        // The wait runs the event loop, which the server needs to notice the connection. The
        // socket handed out is a child of the server and is destroyed with it.
        if (!QTest::qWaitFor([&] { return server.hasPendingConnections(); }, 5000)) return nullptr;
        return server.nextPendingConnection();
    }
    QTcpServer server;
    QObject owner;
    TcpStream* s = nullptr;
};

}  // namespace

TEST(Sockets, ErrorTexts) {
    EXPECT_EQ(WinsockErrorText(10061), "Connection refused.");
    EXPECT_EQ(WinsockErrorText(10060), "Connection timed out.");
    EXPECT_EQ(WinsockErrorText(10035), "Operation would block.");
    EXPECT_EQ(WinsockErrorText(11001), "Host not found.");
    EXPECT_EQ(WinsockErrorText(11004), "Valid name, no data record of requested type.");
    for (int unknown : {10010, 0, 11005}) EXPECT_EQ(WinsockErrorText(unknown), "") << unknown;
}

TEST(Sockets, AddressesAndNames) {
    EXPECT_EQ(GetHostByNameAlias("127.0.0.1"), qint32(htonl(0x7f000001)));
    EXPECT_EQ(GetHostByNameAlias("10.1.2.3"), qint32(htonl(0x0a010203)));
    EXPECT_EQ(AddrToIP("localhost"), "127.0.0.1");
    EXPECT_EQ(GetHostByNameAlias(""), -1);
    EXPECT_EQ(WSAGetLastError(), 11001);
    // A failed lookup gives -1, whose 32 bits are all set, and written as an address that is
    // 255.255.255.255.
    EXPECT_EQ(AddrToIP(""), "255.255.255.255");
    EXPECT_EQ(GetAscIP(-1), "255.255.255.255");
    EXPECT_FALSE(GetLocalHostName().isEmpty());
    EXPECT_EQ(SetSockLinger(-1, 1, 0), -1);
    EXPECT_EQ(WSAGetLastError(), 10009);
}

TEST(Sockets, StartedFlag) {
    // Clears a start left by an earlier test, after which the first StartWinsock would leave the
    // description empty.
    EndWinsock();
    QString description;
    EXPECT_TRUE(StartWinsock(description));
    EXPECT_FALSE(description.isEmpty());
    QString again;
    EXPECT_TRUE(StartWinsock(again));
    EXPECT_TRUE(again.isEmpty());  // started once only
    EndWinsock();
    EXPECT_TRUE(StartWinsock(again));
    EXPECT_FALSE(again.isEmpty());
    EndWinsock();
}

TEST(Sockets, ConnectionTestCanBeReplaced) {
    SetConnectedStateQuery([] { return false; });
    EXPECT_FALSE(IsConnected());
    SetConnectedStateQuery([] { return true; });
    EXPECT_TRUE(IsConnected());
    // The query is held outside this test, so the fixed answer must not stay for the tests that
    // follow.
    SetConnectedStateQuery({});
}

TEST(Sockets, RefusedAndUnknownHostsFail) {
    QObject owner;
    int error = 0;
    EXPECT_EQ(connectAndWait("127.0.0.1", closedPort(), &owner, &error), nullptr);
    EXPECT_EQ(error, 10061);
    error = 0;
    EXPECT_EQ(connectAndWait("", 25, &owner, &error), nullptr);
    EXPECT_EQ(error, 11001);
}

TEST(Sockets, ConnectingHasATimeLimit) {
    // A listener whose queue is full takes no further connection, so the attempt hangs.
    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    // Zeroed, so that port 0 makes bind choose a free one; getsockname then writes the chosen port
    // back here.
    sockaddr_in at{};
    at.sin_family = AF_INET;
    at.sin_addr.s_addr = htonl(0x7f000001);
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&at), sizeof at), 0);
    ASSERT_EQ(::listen(listener, 0), 0);
    socklen_t len = sizeof at;
    ::getsockname(listener, reinterpret_cast<sockaddr*>(&at), &len);
    const int port = ntohs(at.sin_port);
    QObject owner;
    QList<TcpStream*> fillers;
    int error = 0;
    // The queue length the system really gives is not known: fill it until an attempt hangs.
    for (int i = 0; i < 16 && error != 10060; ++i) {
        // Cleared each time, so that the loop ends on this attempt's outcome and not on an earlier
        // one's.
        error = 0;
        // Nothing accepts these connections, so each one made takes a place in the queue until an
        // attempt gets no answer within 300 ms.
        if (TcpStream* s = connectAndWait("127.0.0.1", port, &owner, &error, 300)) fillers.append(s);
    }
    ::close(listener);
    if (error != 10060) GTEST_SKIP() << "this system accepts every connection";
    EXPECT_EQ(WSAGetLastError(), 10060);
}

TEST_F(LoopbackStream, CarriesAllBytesBothWaysAndSeesTheClose) {
    QTcpSocket* peer = accept();
    ASSERT_NE(peer, nullptr);

    // More than the system takes at once: the rest goes out as the peer reads.
    QByteArray big(8 * 1024 * 1024, 'x');
    // Steps of 997 move the letter on by 9 (a, j, s, b), so lost or swapped blocks show up in the
    // comparison.
    for (int i = 0; i < big.size(); i += 997) big[i] = char('a' + i % 26);
    QSignalSpy written(s, &TcpStream::allWritten);
    ASSERT_TRUE(s->write(big.left(100)));
    // The first bytes may still be waiting when this is written, so the stream must keep the two
    // writes in order.
    ASSERT_TRUE(s->write(big.mid(100)));
    QByteArray got;
    QObject::connect(peer, &QTcpSocket::readyRead, [&] { got += peer->readAll(); });
    ASSERT_TRUE(QTest::qWaitFor([&] { return got.size() >= big.size(); }, 30000));
    EXPECT_EQ(got, big);
    // The peer can have read the last byte before allWritten is raised, hence a wait of its own.
    ASSERT_TRUE(QTest::qWaitFor([&] { return written.count() > 0; }, 5000));
    EXPECT_EQ(s->bytesToWrite(), 0);

    QByteArray received;
    bool closed = false;
    QObject::connect(s, &TcpStream::readable, &owner, [&] {
        char buffer[2048];
        // Each signal takes one read: first the greeting's 11 bytes, then 0 once the peer has
        // closed.
        const qint64 n = s->read(buffer, sizeof buffer);
        if (n > 0) received.append(buffer, n);
        if (n == 0) {
            closed = true;
            s->close();
        }
    });
    peer->write("220 hello\r\n");
    peer->flush();
    // Closes only after the pending bytes are sent, so the greeting arrives ahead of the close.
    peer->disconnectFromHost();
    ASSERT_TRUE(QTest::qWaitFor([&] { return closed; }, 5000));
    EXPECT_EQ(received, "220 hello\r\n");

    char buffer[16];
    EXPECT_EQ(s->read(buffer, sizeof buffer), -1);
    EXPECT_FALSE(s->write("more"));
    EXPECT_EQ(WSAGetLastError(), 10057);
}

TEST_F(LoopbackStream, NothingToReadYetWouldBlock) {
    char buffer[16];
    EXPECT_EQ(s->read(buffer, sizeof buffer), -1);
    // 10035 tells "nothing yet" from a close, which reads as 0.
    EXPECT_EQ(WSAGetLastError(), 10035);
}

TEST_F(LoopbackStream, WritingToAResetConnectionFails) {
    QTcpSocket* peer = accept();
    ASSERT_NE(peer, nullptr);
    // The peer drops the connection with a reset.
    const int fd = int(peer->socketDescriptor());
    // Lingering switched on with zero seconds makes the close send a reset instead of an orderly
    // end, so it must be set before abort().
    linger hard{1, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_LINGER, &hard, sizeof hard);
    peer->abort();

    QPointer<TcpStream> stream(s);
    int failed = 0;
    QObject::connect(s, &TcpStream::writeFailed, &owner, [&](int e) { failed = e; });
    bool refused = false;
    for (int i = 0; i < 50 && !refused && failed == 0; ++i) {
        // The system may still take a write before the reset is noticed, so the failure can come
        // from write() itself or later through writeFailed. The loop stops at whichever is first;
        // the wait lets signals in.
        refused = !s->write(QByteArray(64 * 1024, 'y'));
        QTest::qWait(20);
    }
    ASSERT_TRUE(refused || failed != 0);
    const int number = refused ? WSAGetLastError() : failed;
    EXPECT_TRUE(number == 10054 || number == 10053) << number;
    // A failed write also closes the stream, leaving it no descriptor.
    EXPECT_EQ(s->descriptor(), -1);
}
