#include "zelkor_core/last_message_handler.h"

void LastMessageHandler::handleMessage(const QString& text)
{
    m_last = text;
}
