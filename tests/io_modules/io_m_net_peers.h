// Peers of the network tests: python3 programs on 127.0.0.1 run as child processes (a first
// line of output names their port), a test CA with a server certificate for 127.0.0.1 made by
// the openssl command, and a wait that keeps the event loop running.
#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>

// Runs the event loop until `done` holds, at most `milliseconds`.
inline bool ioMWaitFor(const std::function<bool()>& done, int milliseconds = 5000)
{
    QDeadlineTimer deadline(milliseconds);
    while (!done() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return done();
}

class IoMPythonProgram
{
public:
    IoMPythonProgram(const char* program, const QStringList& arguments = {})
    {
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process.start(QStringLiteral("python3"),
                      QStringList{QStringLiteral("-c"), QString::fromUtf8(program)} + arguments);
        process.waitForStarted(5000);
    }
    ~IoMPythonProgram()
    {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished(2000);
        }
    }

    // The next line the peer prints, without its newline; empty after five seconds.
    QString line()
    {
        ioMWaitFor(
            [this] { return process.canReadLine() || process.state() == QProcess::NotRunning; });
        return QString::fromUtf8(process.readLine()).trimmed();
    }
    bool finished(int milliseconds = 5000)
    {
        return ioMWaitFor([this] { return process.state() == QProcess::NotRunning; }, milliseconds);
    }

    QProcess process;
};

// A CA and a server certificate for 127.0.0.1 signed by it; "server.pem" holds the server's
// certificate followed by its key.
class IoMTestPki
{
public:
    IoMTestPki()
    {
        const QString sanFile = path("san.cnf");
        QFile san(sanFile);
        if (san.open(QIODevice::WriteOnly))
            san.write("subjectAltName=IP:127.0.0.1\n");
        san.close();
        ok = openssl({"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2", "-subj",
                      "/CN=IoM Test CA", "-keyout", path("ca.key"), "-out", path("ca.pem")}) &&
             openssl({"req", "-newkey", "rsa:2048", "-nodes", "-subj", "/CN=127.0.0.1", "-keyout",
                      path("server.key"), "-out", path("server.csr")}) &&
             openssl({"x509", "-req", "-in", path("server.csr"), "-CA", path("ca.pem"), "-CAkey",
                      path("ca.key"), "-CAcreateserial", "-days", "2", "-extfile", sanFile, "-out",
                      path("server.crt")});
        QFile combined(path("server.pem"));
        if (ok && combined.open(QIODevice::WriteOnly))
            combined.write(read("server.crt") + read("server.key"));
    }

    QString path(const char* name) const { return folder.filePath(QString::fromLatin1(name)); }
    QByteArray read(const char* name) const
    {
        QFile file(path(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir folder;
    bool ok = false;

private:
    static bool openssl(const QStringList& arguments)
    {
        QProcess process;
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(QStringLiteral("openssl"), arguments);
        return process.waitForFinished(30000) && process.exitStatus() == QProcess::NormalExit &&
               process.exitCode() == 0;
    }
};
