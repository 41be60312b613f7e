#include "zelkor_core/annotated_message_handler.h"

AnnotatedMessageHandler::~AnnotatedMessageHandler() = default;
