// A MessageHandler that turns every message into a log line under one category. Texts are
// logged verbatim: a "%" in a message is never read as a format directive.
#pragma once

#include "zelkor_core/message_handler.h"

class LoggingMessageHandler : public MessageHandler
{
public:
    explicit LoggingMessageHandler(unsigned int category);

    void handleMessage(const QString& text) override;
    // Logged as "[context] text".
    void handleMessage(const QString& context, const QString& text) override;

    unsigned int category() const { return m_category; }

private:
    unsigned int m_category;
};
