#include "zelkor_core/app/interface_message_handler.h"

InterfaceMessageHandler::InterfaceMessageHandler(AppUserInterface& userInterface,
                                                 const QString& title, const QString& text)
    : m_userInterface(userInterface), m_title(title), m_text(text)
{
}

void InterfaceMessageHandler::handleMessage(const QString& message)
{
    m_userInterface.showMessage(AppUserInterface::Warning, m_title, m_text, message);
}
