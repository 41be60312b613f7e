// A message handler that also takes messages with an annotation: a value that tells the receiver
// more about the message, such as where a load error happened. Loaders that can say where a
// problem lies report through it.
#pragma once

#include "zelkor_core/message_handler.h"

class QVariant;

class AnnotatedMessageHandler : public MessageHandler
{
public:
    ~AnnotatedMessageHandler() override;

    using MessageHandler::handleMessage;

    virtual void handleAnnotatedMessage(const QString& text, const QVariant& annotation) = 0;
};
