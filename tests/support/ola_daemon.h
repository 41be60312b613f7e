// OLA's daemon in the second namespace of a NamespacePair, as nobody (olad refuses root), with a
// configuration folder of its own whose dummy plugin has one dummy responder, one dimmer and one
// moving light, the dummy device's port patched to the given OLA universe; and OLA's own tools
// run in that namespace. Header only; the tests that use it need root and skip without it.
#pragma once

#include "protocols/network_namespace.h"
#include "support/event_wait.h"
#include "support/test_time_scale.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <map>
#include <memory>

class OlaDaemon
{
public:
    OlaDaemon(NamespacePair& network, int universe) : m_network(network)
    {
        if (!m_config.isValid() || !writeConfiguration()) {
            m_errors = QStringLiteral("no configuration folder");
            return;
        }
        m_olad = network.startInSecond(
            QStringLiteral("setpriv"),
            {QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"),
             QStringLiteral("--clear-groups"), QStringLiteral("olad"), QStringLiteral("--no-http"),
             // Without a DNS-SD daemon olad's registration agent retries in a busy loop that
             // writes a warning a few microseconds apart and starves the tools' requests.
             QStringLiteral("--no-register-with-dns-sd"), QStringLiteral("--config-dir"),
             m_config.path()});
        int device = -1;
        const QRegularExpression dummy(QStringLiteral("Device (\\d+): Dummy Device"));
        eventsUntil(
            [&] {
                const QRegularExpressionMatch match =
                    dummy.match(QString::fromLatin1(run(QStringLiteral("ola_dev_info"), {})));
                device = match.hasMatch() ? match.captured(1).toInt() : -1;
                return device >= 0 || m_olad->state() == QProcess::NotRunning;
            },
            20000);
        if (device < 0) {
            m_errors = QString::fromLocal8Bit(m_olad->readAllStandardError());
            return;
        }
        run(QStringLiteral("ola_patch"),
            {QStringLiteral("-d"), QString::number(device), QStringLiteral("-p"),
             QStringLiteral("0"), QStringLiteral("-u"), QString::number(universe)});
        m_ready = m_lastExit == 0;
    }
    ~OlaDaemon()
    {
        if (m_olad)
            stopCapture(*m_olad);
    }
    OlaDaemon(const OlaDaemon&) = delete;
    OlaDaemon& operator=(const OlaDaemon&) = delete;

    bool isReady() const { return m_ready; }
    QString errors() const { return m_errors; }

    // One of OLA's tools in the second namespace; what it printed.
    QByteArray run(const QString& tool, const QStringList& arguments)
    {
        auto process = m_network.startInSecond(tool, arguments);
        if (!process->waitForFinished(scaledTimeout(20000))) {
            process->kill();
            process->waitForFinished();
        }
        m_lastExit = process->exitCode();
        return process->readAllStandardOutput();
    }

    // The "Key: value" lines of an answer of ola_rdm_get.
    static std::map<QString, QString> fieldsOf(const QByteArray& output)
    {
        std::map<QString, QString> fields;
        for (const QByteArray& line : output.split('\n')) {
            const int colon = line.indexOf(':');
            if (colon > 0)
                fields[QString::fromLatin1(line.left(colon).trimmed())] =
                    QString::fromLatin1(line.mid(colon + 1).trimmed());
        }
        return fields;
    }

    // The DMX start address that ola_rdm_get reads from the device of that UID text (as
    // ola_rdm_discover prints it) on the universe; empty when it answers none.
    QString startAddress(int universe, const QString& uid)
    {
        const auto fields =
            fieldsOf(run(QStringLiteral("ola_rdm_get"),
                         {QStringLiteral("-u"), QString::number(universe), QStringLiteral("--uid"),
                          uid, QStringLiteral("dmx_start_address")}));
        const auto found = fields.find(QStringLiteral("DMX Address"));
        return found == fields.end() ? QString() : found->second;
    }

private:
    bool writeConfiguration()
    {
        QFile::setPermissions(m_config.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                   QFileDevice::ExeOwner | QFileDevice::ReadOther |
                                                   QFileDevice::WriteOther | QFileDevice::ExeOther);
        QFile file(QDir(m_config.path()).filePath(QStringLiteral("ola-dummy.conf")));
        if (!file.open(QIODevice::WriteOnly))
            return false;
        file.write("enabled = true\n"
                   "dummy_device_count = 1\n"
                   "dimmer_count = 1\n"
                   "moving_light_count = 1\n"
                   "ack_timer_count = 0\n"
                   "advanced_dimmer_count = 0\n"
                   "dimmer_subdevice_count = 0\n"
                   "network_device_count = 0\n"
                   "sensor_device_count = 0\n");
        file.close();
        return QFile::setPermissions(file.fileName(),
                                     QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                         QFileDevice::ReadOther | QFileDevice::WriteOther);
    }

    NamespacePair& m_network;
    QTemporaryDir m_config;
    std::unique_ptr<QProcess> m_olad;
    bool m_ready = false;
    int m_lastExit = -1;
    QString m_errors;
};
