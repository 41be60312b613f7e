// The loopback test portal of the remote-site client (tests/tools/remote_site_portal.py) with
// everything a test needs around it: the portal's TLS certificate for "portal.test", trust in the
// test CA for this run only, and the loopback tunnel that takes "portal.test:443" to it. The
// scenario is a JSON object the test may change between steps; the portal logs every request.
#pragma once

#include "io_modules/io_m_test_pki.h"
#include "protocols/python_script.h"
#include "support/loopback_tunnel.h"
#include "support/test_data_dir.h"
#include "support/test_time_scale.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QProcess>
#include <QSslConfiguration>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>

// Qt's default TLS configuration trusts the test CA while the guard lives.
class PortalCaTrust
{
public:
    PortalCaTrust() : m_saved(QSslConfiguration::defaultConfiguration())
    {
        QSslConfiguration trusting = m_saved;
        trusting.addCaCertificates(IoMTestPki::instance().path(QStringLiteral("ca.pem")));
        QSslConfiguration::setDefaultConfiguration(trusting);
    }
    ~PortalCaTrust() { QSslConfiguration::setDefaultConfiguration(m_saved); }
    PortalCaTrust(const PortalCaTrust&) = delete;
    PortalCaTrust& operator=(const PortalCaTrust&) = delete;

private:
    QSslConfiguration m_saved;
};

class RemoteSitePortal
{
public:
    static constexpr const char* host = "portal.test";

    explicit RemoteSitePortal(const QJsonObject& scenario,
                              const QString& certificate = QStringLiteral("portal"))
    {
        setScenario(scenario);
        const IoMTestPki& pki = IoMTestPki::instance();
        const QString python = systemPython();
        if (!pki.ok() || python.isEmpty())
            return;
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start(python, {testDataPath(QStringLiteral("../tools/remote_site_portal.py")),
                                 scenarioPath(), logPath(), pki.path(certificate + ".pem"),
                                 pki.path(certificate + ".key")});
        if (!m_process.waitForStarted(scaledTimeout(10000)))
            return;
        for (int i = 0; i < 200 && !m_process.canReadLine(); ++i)
            m_process.waitForReadyRead(scaledTimeout(100));
        m_port = static_cast<quint16>(m_process.readLine().trimmed().toUInt());
        if (m_port != 0)
            m_tunnel.add(QStringLiteral("portal.test:443"), m_port);
    }
    ~RemoteSitePortal()
    {
        m_process.closeWriteChannel();
        if (!m_process.waitForFinished(5000)) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }
    RemoteSitePortal(const RemoteSitePortal&) = delete;
    RemoteSitePortal& operator=(const RemoteSitePortal&) = delete;

    bool ok() const { return m_port != 0; }
    const LoopbackTunnel& tunnel() const { return m_tunnel; }

    void setScenario(const QJsonObject& scenario)
    {
        m_scenario = scenario;
        QFile file(scenarioPath() + QStringLiteral(".new"));
        if (file.open(QIODevice::WriteOnly))
            file.write(QJsonDocument(scenario).toJson(QJsonDocument::Compact));
        file.close();
        QFile::remove(scenarioPath());
        QFile::rename(scenarioPath() + QStringLiteral(".new"), scenarioPath());
    }
    const QJsonObject& scenario() const { return m_scenario; }
    // Adds one per-request override in front of the others.
    void addOverride(const QJsonObject& override)
    {
        QJsonObject changed = m_scenario;
        QJsonArray overrides = changed.value(QStringLiteral("overrides")).toArray();
        overrides.prepend(override);
        changed.insert(QStringLiteral("overrides"), overrides);
        setScenario(changed);
    }

    // Every request so far, one object each: method, path, headers ([name, value] in order),
    // body, server_name.
    QList<QJsonObject> requests() const
    {
        QList<QJsonObject> all;
        for (const QJsonObject& entry : logEntries())
            if (!entry.contains(QStringLiteral("closed")))
                all.append(entry);
        return all;
    }
    // The paths (with their queries) of the delayed or silent requests whose client closed the
    // connection before the answer.
    QStringList closedPaths() const
    {
        QStringList paths;
        for (const QJsonObject& entry : logEntries())
            if (entry.contains(QStringLiteral("closed")))
                paths.append(entry.value(QStringLiteral("closed")).toString());
        return paths;
    }
    QString logText() const
    {
        QFile file(logPath());
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    // Runs the event loop until the condition holds or the safety time-out passes.
    static bool waitUntil(const std::function<bool()>& condition, int milliseconds = 20000)
    {
        QDeadlineTimer deadline(scaledTimeout(milliseconds));
        while (!condition()) {
            if (deadline.hasExpired())
                return false;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        }
        return true;
    }

    // The tunnel, for tests that register a further name with it.
    LoopbackTunnel& tunnel() { return m_tunnel; }

private:
    QList<QJsonObject> logEntries() const
    {
        QList<QJsonObject> all;
        QFile file(logPath());
        if (!file.open(QIODevice::ReadOnly))
            return all;
        for (const QByteArray& line : file.readAll().split('\n'))
            if (!line.isEmpty())
                all.append(QJsonDocument::fromJson(line).object());
        return all;
    }
    QString scenarioPath() const { return m_dir.filePath(QStringLiteral("scenario.json")); }
    QString logPath() const { return m_dir.filePath(QStringLiteral("portal.log")); }

    PortalCaTrust m_trust;
    QTemporaryDir m_dir;
    QJsonObject m_scenario;
    LoopbackTunnel m_tunnel;
    QProcess m_process;
    quint16 m_port = 0;
};
