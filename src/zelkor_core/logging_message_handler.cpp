#include "zelkor_core/logging_message_handler.h"

#include "zelkor_core/logging.h"

#include <QByteArray>
#include <QString>

LoggingMessageHandler::LoggingMessageHandler(unsigned int category) : m_category(category) {}

void LoggingMessageHandler::handleMessage(const QString& text)
{
    const QByteArray bytes = text.toLocal8Bit();
    logLine(m_category, "%s", bytes.constData());
}

void LoggingMessageHandler::handleMessage(const QString& context, const QString& text)
{
    const QByteArray contextBytes = context.toLocal8Bit();
    const QByteArray textBytes = text.toLocal8Bit();
    logLine(m_category, "[%s] %s", contextBytes.constData(), textBytes.constData());
}
