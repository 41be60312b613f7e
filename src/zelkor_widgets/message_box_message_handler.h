// A MessageHandler that shows each message in a message box over the active window: its own
// title and text, the reported message as informative text. Operations that report problems
// (opening and saving projects, imports) are handed one by the code that started them.
#pragma once

#include "zelkor_core/message_handler.h"

#include <QString>
#include <memory>

class QMessageBox;
class QWidget;

class MessageBoxMessageHandler : public MessageHandler
{
public:
    MessageBoxMessageHandler(const QString& title, const QString& text);

    void handleMessage(const QString& message) override;
    using MessageHandler::handleMessage;

    void setTitle(const QString& title) { m_title = title; }
    void setText(const QString& text) { m_text = text; }
    const QString& title() const { return m_title; }
    const QString& text() const { return m_text; }

    // The box that handleMessage shows for the message.
    std::unique_ptr<QMessageBox> makeBox(const QString& message, QWidget* parent) const;

private:
    QString m_title;
    QString m_text;
};
