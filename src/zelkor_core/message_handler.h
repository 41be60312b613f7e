// The interface through which parsers and operations report messages to whoever called them.
// Implementations keep the last message, show a message box, collect messages or log them.
#pragma once

class QString;

class MessageHandler
{
public:
    virtual ~MessageHandler();

    virtual void handleMessage(const QString& text) = 0;
    // A message about a named context (a file, an object); by default the context is dropped.
    virtual void handleMessage(const QString& context, const QString& text);
};
