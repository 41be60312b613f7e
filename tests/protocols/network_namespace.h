// Network namespaces that a test makes for itself: two namespaces joined by a veth pair
// (10.52.0.1/24 in the first, 10.52.0.2/24 in the second), so that the tests can send real
// datagrams, broadcasts included, without touching the machine's own network. The calling thread
// enters the first namespace while the object lives; programs run in the second through
// "ip netns exec". Needs root and iproute2; isReady() is false otherwise. FieldCapture and
// PacketCapture (tshark) and TcpdumpCapture watch the veth from the second namespace.
#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sched.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <memory>
#include <vector>

class NamespacePair
{
public:
    static constexpr uint32_t firstAddress = 0x0A340001u;  // 10.52.0.1
    static constexpr uint32_t secondAddress = 0x0A340002u; // 10.52.0.2
    static constexpr uint32_t broadcast = 0x0A3400FFu;     // 10.52.0.255

    NamespacePair()
    {
        const QString id = QString::number(getpid());
        first = QStringLiteral("tsr-%1-a").arg(id);
        second = QStringLiteral("tsr-%1-b").arg(id);
        firstLink = QStringLiteral("ts%1a").arg(id);
        secondLink = QStringLiteral("ts%1b").arg(id);
        if (geteuid() != 0) {
            m_reason = QStringLiteral("network namespaces need root");
            return;
        }
        m_created = ip({"netns", "add", first}) && ip({"netns", "add", second});
        m_ready =
            m_created &&
            ip({"link", "add", firstLink, "netns", first, "type", "veth", "peer", "name",
                secondLink, "netns", second}) &&
            ip({"-n", first, "addr", "add", "10.52.0.1/24", "broadcast", "+", "dev", firstLink}) &&
            ip({"-n", second, "addr", "add", "10.52.0.2/24", "broadcast", "+", "dev",
                secondLink}) &&
            ip({"-n", first, "link", "set", "lo", "up"}) &&
            ip({"-n", second, "link", "set", "lo", "up"}) &&
            ip({"-n", first, "link", "set", firstLink, "up"}) &&
            ip({"-n", second, "link", "set", secondLink, "up"}) && enterFirst();
    }
    ~NamespacePair()
    {
        if (m_original >= 0) {
            setns(m_original, CLONE_NEWNET);
            ::close(m_original);
        }
        if (m_created) {
            ip({"netns", "del", first});
            ip({"netns", "del", second});
        }
    }
    NamespacePair(const NamespacePair&) = delete;
    NamespacePair& operator=(const NamespacePair&) = delete;

    bool isReady() const { return m_ready; }
    QString reason() const { return m_reason; }

    // Runs ip with the arguments; true when it succeeds.
    bool ip(const QStringList& arguments)
    {
        QProcess process;
        process.start(QStringLiteral("ip"), arguments);
        if (!process.waitForFinished(30000) || process.exitCode() != 0) {
            m_reason = QStringLiteral("ip ") + arguments.join(QLatin1Char(' ')) +
                       QStringLiteral(": ") +
                       QString::fromLocal8Bit(process.readAllStandardError());
            return false;
        }
        m_output = process.readAllStandardOutput();
        return true;
    }
    // What the last successful ip call printed.
    QByteArray output() const { return m_output; }

    // A program started inside the second namespace.
    std::unique_ptr<QProcess> startInSecond(const QString& program, const QStringList& arguments)
    {
        auto process = std::make_unique<QProcess>();
        process->start(QStringLiteral("ip"), QStringList{QStringLiteral("netns"),
                                                         QStringLiteral("exec"), second, program} +
                                                 arguments);
        return process;
    }

    QString first, second, firstLink, secondLink;

private:
    bool enterFirst()
    {
        m_original = open("/proc/thread-self/ns/net", O_RDONLY | O_CLOEXEC);
        const QByteArray path = QByteArray("/var/run/netns/") + first.toLocal8Bit();
        const int target = open(path.constData(), O_RDONLY | O_CLOEXEC);
        const bool entered = m_original >= 0 && target >= 0 && setns(target, CLONE_NEWNET) == 0;
        if (target >= 0)
            ::close(target);
        if (!entered)
            m_reason = QStringLiteral("cannot enter the namespace");
        return entered;
    }

    bool m_created = false;
    bool m_ready = false;
    int m_original = -1;
    QString m_reason;
    QByteArray m_output;
};

// Ends a capture program (terminate, then kill after 10 s).
inline void stopCapture(QProcess& program)
{
    program.terminate();
    if (!program.waitForFinished(10000))
        program.kill();
    program.waitForFinished(10000);
}

// tshark on the second namespace's end of the veth pair, printing the given fields and the UDP
// payload of each captured packet as it comes; the marker datagrams that tell when capturing
// has begun are left out.
class FieldCapture
{
public:
    // The filter must let UDP to 10.52.0.2 port 6038 through: capturing counts as begun once a
    // marker datagram sent there from the first namespace has been seen (at most 30 s).
    FieldCapture(NamespacePair& network, const QString& filter, const QStringList& fields)
    {
        QStringList arguments{QStringLiteral("-i"), network.secondLink,      QStringLiteral("-n"),
                              QStringLiteral("-l"), QStringLiteral("-f"),    filter,
                              QStringLiteral("-T"), QStringLiteral("fields")};
        for (const QString& field : fields + QStringList{QStringLiteral("udp.payload")})
            arguments << QStringLiteral("-e") << field;
        m_tshark = network.startInSecond(QStringLiteral("tshark"), arguments);
        const int marker = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        sockaddr_in target{};
        target.sin_family = AF_INET;
        target.sin_port = htons(6038);
        target.sin_addr.s_addr = htonl(NamespacePair::secondAddress);
        for (int i = 0; i < 150 && !m_ready && m_tshark->state() != QProcess::NotRunning; ++i) {
            ::sendto(marker, markerText, sizeof markerText - 1, 0,
                     reinterpret_cast<const sockaddr*>(&target), sizeof target);
            m_tshark->waitForReadyRead(200);
            m_errors += m_tshark->readAllStandardError();
            read();
        }
        ::close(marker);
    }
    ~FieldCapture() { stopCapture(*m_tshark); }
    FieldCapture(const FieldCapture&) = delete;
    FieldCapture& operator=(const FieldCapture&) = delete;

    bool isReady() const { return m_ready; }
    QString errors() const { return QString::fromLocal8Bit(m_errors); }

    // Waits (at most the given time) until count packets have been captured; answers all of
    // them, each its fields and then its payload in hexadecimal.
    std::vector<QStringList> waitFor(std::size_t count, int milliseconds = 20000)
    {
        for (int i = 0; i < milliseconds / 100 && m_lines.size() < count; ++i) {
            m_tshark->waitForReadyRead(100);
            read();
        }
        return m_lines;
    }

private:
    void read()
    {
        m_pending += m_tshark->readAllStandardOutput();
        int end = 0;
        while ((end = m_pending.indexOf('\n')) >= 0) {
            QStringList fields = QString::fromLatin1(m_pending.left(end)).split(QLatin1Char('\t'));
            m_pending.remove(0, end + 1);
            const QString payload = fields.takeLast().remove(QLatin1Char(':'));
            if (payload == QLatin1String(QByteArray(markerText).toHex())) {
                m_ready = true;
                continue;
            }
            m_lines.push_back(fields << payload);
        }
    }

    static constexpr char markerText[] = "capture marker";

    std::unique_ptr<QProcess> m_tshark;
    bool m_ready = false;
    QByteArray m_errors;
    QByteArray m_pending;
    std::vector<QStringList> m_lines;
};

// Source, destination and UDP payload of each datagram that tshark sees on the second
// namespace's end of the veth pair (see FieldCapture).
class PacketCapture
{
public:
    struct Datagram
    {
        QString source, destination;
        QByteArray payload;
    };

    PacketCapture(NamespacePair& network, const QString& filter)
        : m_capture(network, filter, {QStringLiteral("ip.src"), QStringLiteral("ip.dst")})
    {
    }

    bool isReady() const { return m_capture.isReady(); }
    QString errors() const { return m_capture.errors(); }

    // Waits (at most 20 s) until count datagrams have been captured; answers all of them.
    std::vector<Datagram> waitFor(std::size_t count)
    {
        std::vector<Datagram> datagrams;
        for (const QStringList& line : m_capture.waitFor(count)) {
            if (line.size() >= 3)
                datagrams.push_back(
                    Datagram{line[0], line[1], QByteArray::fromHex(line[2].toLatin1())});
        }
        return datagrams;
    }

private:
    FieldCapture m_capture;
};

// tcpdump on the second namespace's end of the veth pair, one text line per captured packet
// ("IP 10.52.0.1.40000 > 10.52.0.2.8443: tcp 0"). Capturing has begun once tcpdump says it is
// listening (at most 30 s). linesBeforeControl() sends a control datagram from the calling thread
// to 10.52.0.2 port 6039 and waits for it, so that everything sent before it has been seen.
class TcpdumpCapture
{
public:
    TcpdumpCapture(NamespacePair& network, const QString& filter)
    {
        m_tcpdump =
            network.startInSecond(QStringLiteral("tcpdump"),
                                  {QStringLiteral("-i"), network.secondLink, QStringLiteral("-n"),
                                   QStringLiteral("-l"), QStringLiteral("-q"), filter});
        for (int i = 0; i < 150 && !m_ready && m_tcpdump->state() != QProcess::NotRunning; ++i) {
            m_tcpdump->waitForReadyRead(200);
            m_errors += m_tcpdump->readAllStandardError();
            m_ready = m_errors.contains("listening on");
        }
    }
    ~TcpdumpCapture() { stopCapture(*m_tcpdump); }
    TcpdumpCapture(const TcpdumpCapture&) = delete;
    TcpdumpCapture& operator=(const TcpdumpCapture&) = delete;

    bool isReady() const { return m_ready; }
    QString errors() const { return QString::fromLocal8Bit(m_errors); }

    // The lines captured so far.
    QStringList lines()
    {
        m_pending += m_tcpdump->readAllStandardOutput();
        int end = 0;
        while ((end = m_pending.indexOf('\n')) >= 0) {
            m_lines << QString::fromLocal8Bit(m_pending.left(end));
            m_pending.remove(0, end + 1);
        }
        return m_lines;
    }

    // Waits (at most 20 s) until a line contains the text; true when one does.
    bool waitForLine(const QString& text)
    {
        for (int i = 0; i < 200; ++i) {
            for (const QString& line : lines()) {
                if (line.contains(text))
                    return true;
            }
            m_tcpdump->waitForReadyRead(100);
        }
        return false;
    }

    // The lines captured before the control datagram; controlSeen tells whether it came.
    QStringList linesBeforeControl(bool* controlSeen)
    {
        const int sender = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        sockaddr_in target{};
        target.sin_family = AF_INET;
        target.sin_port = htons(6039);
        target.sin_addr.s_addr = htonl(NamespacePair::secondAddress);
        ::sendto(sender, "control", 7, 0, reinterpret_cast<const sockaddr*>(&target),
                 sizeof target);
        ::close(sender);
        const QString control = QStringLiteral("> 10.52.0.2.6039:");
        *controlSeen = waitForLine(control);
        QStringList before;
        for (const QString& line : lines()) {
            if (line.contains(control))
                break;
            before << line;
        }
        return before;
    }

private:
    std::unique_ptr<QProcess> m_tcpdump;
    bool m_ready = false;
    QByteArray m_errors;
    QByteArray m_pending;
    QStringList m_lines;
};
