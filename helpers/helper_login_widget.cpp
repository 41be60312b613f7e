#include "helpers/helper_login_widget.h"

#include "widgets/password_widget.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

HelperLoginWidget::HelperLoginWidget(QWidget* parent)
    : TranslatableWidget<QWidget, Ui::NoForm>(parent), m_usernameLabel(new QLabel(this)),
      m_usernameEdit(new QLineEdit(this)), m_passwordLabel(new QLabel(this)),
      m_passwordEdit(new PasswordWidget(this)), m_message(new QLabel(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_usernameLabel);
    layout->addWidget(m_usernameEdit);
    layout->addWidget(m_passwordLabel);
    layout->addWidget(m_passwordEdit);
    layout->addWidget(m_message);
    layout->addStretch(1);
    m_message->setWordWrap(true);
    m_message->hide();
    setFocusProxy(m_usernameEdit);
    setTabOrder(m_usernameEdit, m_passwordEdit);

    connect(m_usernameEdit, &QLineEdit::textChanged, this, &HelperLoginWidget::usernameChanged);
    connect(m_passwordEdit, &PasswordWidget::textChanged, this,
            &HelperLoginWidget::passwordChanged);
    connect(m_passwordEdit, &PasswordWidget::returnPressed, this, &HelperLoginWidget::activated);
}

QString HelperLoginWidget::username() const
{
    return m_usernameEdit->text();
}

void HelperLoginWidget::setUsername(const QString& username)
{
    m_usernameEdit->setText(username);
}

QString HelperLoginWidget::password() const
{
    return m_passwordEdit->widget()->text();
}

void HelperLoginWidget::setMessage(const QString& message)
{
    m_message->setText(message);
    m_message->setVisible(!message.isEmpty());
}

void HelperLoginWidget::focusUsername()
{
    m_usernameEdit->selectAll();
    m_usernameEdit->setFocus(Qt::OtherFocusReason);
}

void HelperLoginWidget::focusPassword()
{
    m_passwordEdit->widget()->selectAll();
    m_passwordEdit->setFocus(Qt::OtherFocusReason);
}

void HelperLoginWidget::clear()
{
    m_usernameEdit->clear();
    m_passwordEdit->widget()->clear();
}

void HelperLoginWidget::retranslate()
{
    m_usernameLabel->setText(tr("Username"));
    m_passwordLabel->setText(tr("Password"));
}
