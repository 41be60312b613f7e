#include "zelkor_core/multiple_annotated_message_handler.h"

void MultipleAnnotatedMessageHandler::handleMessage(const QString& text)
{
    append(text, QVariant());
}

void MultipleAnnotatedMessageHandler::handleAnnotatedMessage(const QString& text,
                                                             const QVariant& annotation)
{
    append(text, annotation);
}
