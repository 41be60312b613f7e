// Runs a python3 script of the system's Python (where the Debian python3 modules live) and
// answers its standard output, or nothing with the reason in error.
#pragma once

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

#include <optional>

inline QString systemPython()
{
    const QString debian = QStringLiteral("/usr/bin/python3");
    if (QFileInfo(debian).isExecutable())
        return debian;
    return QStandardPaths::findExecutable(QStringLiteral("python3"));
}

// Whether the system's python3 can import the module.
inline bool pythonHasModule(const QString& module)
{
    const QString python = systemPython();
    if (python.isEmpty())
        return false;
    QProcess process;
    process.start(python, {QStringLiteral("-c"), QStringLiteral("import ") + module});
    return process.waitForFinished(30000) && process.exitCode() == 0;
}

inline std::optional<QString> runPython(const QString& script, const QStringList& arguments,
                                        QString* error = nullptr)
{
    const QString python = systemPython();
    if (python.isEmpty()) {
        if (error)
            *error = QStringLiteral("python3 is not installed");
        return std::nullopt;
    }
    QProcess process;
    process.start(python, QStringList{QStringLiteral("-c"), script} + arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0) {
        if (error)
            *error = QString::fromUtf8(process.readAllStandardError());
        return std::nullopt;
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}
