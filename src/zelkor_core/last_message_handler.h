// A message handler that keeps only the text of the last message it was given; it reads as that
// text. The save path hands one to the project's pre-save check and shows what it kept.
#pragma once

#include "zelkor_core/message_handler.h"

#include <QString>

class LastMessageHandler : public MessageHandler
{
public:
    using MessageHandler::handleMessage;

    void handleMessage(const QString& text) override;

    // Empty until the first message.
    const QString& lastMessage() const { return m_last; }
    operator const QString&() const { return m_last; }

private:
    QString m_last;
};
