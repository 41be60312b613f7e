// The independent python peer of the codec (tests/tools/net_message_peer.py): its decoding of
// a message as JSON and its encoding of a message described in JSON.
#pragma once

#include "network/message/net_message.h"
#include "protocols/python_script.h"
#include "support/test_data_dir.h"

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

namespace NetMessagePeer {

inline QString script()
{
    return testDataPath(QStringLiteral("../tools/net_message_peer.py"));
}

// The peer's decoding of the bytes, or an empty object when python3 is missing.
inline QJsonObject decode(const char* data, int length)
{
    const QString python = systemPython();
    if (python.isEmpty())
        return QJsonObject();
    QProcess process;
    process.start(python, {script(), QStringLiteral("decode"),
                           QString::fromLatin1(QByteArray(data, length).toHex())});
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return QJsonObject{
            {QStringLiteral("error"), QString::fromUtf8(process.readAllStandardError())}};
    return QJsonDocument::fromJson(process.readAllStandardOutput()).object();
}

// The message the peer builds from the description; empty on failure.
inline QByteArray encode(const QJsonObject& spec)
{
    QProcess process;
    process.start(systemPython(),
                  {script(), QStringLiteral("encode"),
                   QString::fromUtf8(QJsonDocument(spec).toJson(QJsonDocument::Compact))});
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return QByteArray();
    return QByteArray::fromHex(process.readAllStandardOutput().trimmed());
}

} // namespace NetMessagePeer
