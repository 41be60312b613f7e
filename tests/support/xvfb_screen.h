// An X server of the given screen size on a display it chooses itself (it writes the number to
// its standard output), for tests that run a program or an application on the xcb platform:
// while it lives DISPLAY names it and QT_QPA_PLATFORM is "xcb"; both are put back afterwards.
#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QSize>
#include <QString>
#include <QStringList>

class XvfbScreen
{
public:
    explicit XvfbScreen(const QSize& size)
    {
        m_hadDisplay = qEnvironmentVariableIsSet("DISPLAY");
        m_oldDisplay = qgetenv("DISPLAY");
        m_oldPlatform = qgetenv("QT_QPA_PLATFORM");
        const QString program = QStringLiteral("/usr/bin/Xvfb");
        if (!QFileInfo::exists(program))
            return;
        m_server.start(program, {QStringLiteral("-displayfd"), QStringLiteral("1"),
                                 QStringLiteral("-screen"), QStringLiteral("0"),
                                 QStringLiteral("%1x%2x24").arg(size.width()).arg(size.height()),
                                 QStringLiteral("-nolisten"), QStringLiteral("tcp")});
        if (!m_server.waitForStarted(5000))
            return;
        QByteArray output;
        QElapsedTimer timer;
        timer.start();
        while (!output.contains('\n') && timer.elapsed() < 20000 &&
               m_server.state() == QProcess::Running) {
            m_server.waitForReadyRead(100);
            output += m_server.readAllStandardOutput();
        }
        bool ok = false;
        const int display = output.trimmed().toInt(&ok);
        if (!ok) {
            stop();
            return;
        }
        qputenv("DISPLAY", QStringLiteral(":%1").arg(display).toLatin1());
        qputenv("QT_QPA_PLATFORM", "xcb");
        m_ready = true;
    }
    ~XvfbScreen()
    {
        if (m_hadDisplay)
            qputenv("DISPLAY", m_oldDisplay);
        else
            qunsetenv("DISPLAY");
        qputenv("QT_QPA_PLATFORM", m_oldPlatform);
        stop();
    }
    bool ready() const { return m_ready; }

private:
    void stop()
    {
        if (m_server.state() != QProcess::NotRunning) {
            m_server.terminate();
            if (!m_server.waitForFinished(5000))
                m_server.kill();
            m_server.waitForFinished(5000);
        }
    }

    QProcess m_server;
    bool m_hadDisplay = false;
    QByteArray m_oldDisplay;
    QByteArray m_oldPlatform;
    bool m_ready = false;
};
