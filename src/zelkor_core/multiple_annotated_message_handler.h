// Collects every message it is given, plain or annotated, in arrival order; nothing is filtered
// or merged. The engine hands one to the fixture library's start-up load and shows the list.
#pragma once

#include "zelkor_core/annotated_message_handler.h"
#include "zelkor_core/annotated_message_list.h"

class MultipleAnnotatedMessageHandler : public AnnotatedMessageList, public AnnotatedMessageHandler
{
public:
    using AnnotatedMessageHandler::handleMessage;

    // Appended with an invalid annotation.
    void handleMessage(const QString& text) override;
    void handleAnnotatedMessage(const QString& text, const QVariant& annotation) override;
};
