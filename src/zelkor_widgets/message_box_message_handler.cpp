#include "zelkor_widgets/message_box_message_handler.h"

#include <QApplication>
#include <QMessageBox>

MessageBoxMessageHandler::MessageBoxMessageHandler(const QString& title, const QString& text)
    : m_title(title), m_text(text)
{
}

std::unique_ptr<QMessageBox> MessageBoxMessageHandler::makeBox(const QString& message,
                                                               QWidget* parent) const
{
    auto box = std::make_unique<QMessageBox>(QMessageBox::Warning, m_title, m_text, QMessageBox::Ok,
                                             parent);
    box->setInformativeText(message);
    return box;
}

void MessageBoxMessageHandler::handleMessage(const QString& message)
{
    makeBox(message, QApplication::activeWindow())->exec();
}
