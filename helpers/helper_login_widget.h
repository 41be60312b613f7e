// The user name and password form of the helpers' login pages. It only gathers the texts and
// reports changes; the page does the login. Return in the password line emits activated.
#pragma once

#include "zelkor_widgets/translatable_widget.h"

#include <QString>
#include <QWidget>

class PasswordWidget;
class QLabel;
class QLineEdit;

class HelperLoginWidget : public TranslatableWidget<QWidget, Ui::NoForm>
{
    Q_OBJECT

public:
    explicit HelperLoginWidget(QWidget* parent = nullptr);

    QString username() const;
    void setUsername(const QString& username);
    QString password() const;
    // An empty text hides the message line and the room it took.
    void setMessage(const QString& message);
    void focusUsername();
    void focusPassword();
    void clear();

    void retranslate() override;

    QLineEdit* usernameEdit() const { return m_usernameEdit; }
    PasswordWidget* passwordEdit() const { return m_passwordEdit; }
    QLabel* messageLabel() const { return m_message; }

signals:
    void usernameChanged();
    void passwordChanged();
    void activated();

private:
    QLabel* m_usernameLabel;
    QLineEdit* m_usernameEdit;
    QLabel* m_passwordLabel;
    PasswordWidget* m_passwordEdit;
    QLabel* m_message;
};
