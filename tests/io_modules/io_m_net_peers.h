// Peers of the network tests: python3 programs on 127.0.0.1 run as child processes (a first
// line of output names their port).
#pragma once

#include "io_m_wait.h"
#include "protocols/python_script.h"

#include <QProcess>
#include <QStringList>

class IoMPythonProgram
{
public:
    IoMPythonProgram(const char* program, const QStringList& arguments = {})
    {
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process.start(systemPython(),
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
        ioMWaitUntil(
            [this] { return process.canReadLine() || process.state() == QProcess::NotRunning; });
        return QString::fromUtf8(process.readLine()).trimmed();
    }
    bool finished(int milliseconds = 5000)
    {
        return ioMWaitUntil([this] { return process.state() == QProcess::NotRunning; },
                            milliseconds);
    }

    QProcess process;
};
