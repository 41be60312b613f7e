#include "zelkor_core/message_handler.h"

#include <QString>

MessageHandler::~MessageHandler() = default;

void MessageHandler::handleMessage(const QString& context, const QString& text)
{
    handleMessage(text);
}
