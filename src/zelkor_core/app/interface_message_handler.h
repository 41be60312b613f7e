// A MessageHandler that shows each message through the application's user interface seam: a
// box with its own title and text and the message as informative text. The application base
// hands one to the hooks of each project operation, titled after the operation.
#pragma once

#include "zelkor_core/app/app_user_interface.h"
#include "zelkor_core/message_handler.h"

#include <QString>

class InterfaceMessageHandler : public MessageHandler
{
public:
    InterfaceMessageHandler(AppUserInterface& userInterface, const QString& title,
                            const QString& text);

    void handleMessage(const QString& message) override;
    using MessageHandler::handleMessage;

    void setText(const QString& text) { m_text = text; }
    const QString& title() const { return m_title; }
    const QString& text() const { return m_text; }

private:
    AppUserInterface& m_userInterface;
    QString m_title;
    QString m_text;
};
