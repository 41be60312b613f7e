// The simulated controller program listening only on 127.0.0.1, on a port of its choosing, for
// the roads that reach a controller by its address.
#pragma once

#include <QByteArray>
#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>

namespace EndToEnd {

class ListeningController
{
public:
    // Starts the program with the serial and the further options given.
    explicit ListeningController(const QString& serial, const QStringList& options = {})
    {
        m_process.start(QStringLiteral(SIMULATED_CONTROLLER_PROGRAM),
                        QStringList{QStringLiteral("--serial"), serial, QStringLiteral("--listen"),
                                    QStringLiteral("127.0.0.1"), QStringLiteral("--port"),
                                    QStringLiteral("0")} +
                            options);
    }
    ~ListeningController()
    {
        m_process.terminate();
        if (!m_process.waitForFinished(10000))
            m_process.kill();
    }
    ListeningController(const ListeningController&) = delete;
    ListeningController& operator=(const ListeningController&) = delete;

    // The port it listens on, once it says so; 0 when it does not within 20 s.
    quint16 port()
    {
        for (int i = 0; i < 200 && m_port == 0 && m_process.state() != QProcess::NotRunning; ++i) {
            m_process.waitForReadyRead(100);
            while (m_process.canReadLine()) {
                const QByteArray line = m_process.readLine().trimmed();
                if (line.startsWith("listening "))
                    m_port = quint16(line.mid(10).toUInt());
            }
        }
        return m_port;
    }

    // The lines it printed since the last call (after the listening line).
    QList<QByteArray> takeLines()
    {
        QList<QByteArray> lines;
        while (m_process.canReadLine())
            lines << m_process.readLine().trimmed();
        return lines;
    }

private:
    QProcess m_process;
    quint16 m_port = 0;
};

} // namespace EndToEnd
