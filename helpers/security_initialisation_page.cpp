#include "helpers/security_initialisation_page.h"

#include "network/node_editor.h"

#include "widgets/password_edit_widget.h"
#include "widgets/switch_control.h"
#include "widgets/tovik_header_label.h"
#include "widgets/username_edit_widget.h"
#include "model/password_edit_validator.h"
#include "model/username_edit_validator.h"

#include <QLabel>
#include <QSignalBlocker>
#include <QVBoxLayout>

SecurityInitialisationPage::SecurityInitialisationPage(QWidget* helper, NodeEditor& editor)
    : HelperPage(helper), m_editor(editor),
      // The uniqueness test asks the editor, whichever node it follows now.
      m_usernameValidator(std::make_shared<UsernameEditValidator>(
          NodeKey(),
          [&editor](const NodeKey&, const QString& name) { return editor.hasUser(name); })),
      m_passwordValidator(std::make_shared<PasswordEditValidator>()),
      m_header(new TovikHeaderLabel(this)), m_question(new QLabel(this)),
      m_switch(new SwitchControl(this)),
      m_username(new UsernameEditWidget(m_usernameValidator, this)),
      m_password(new PasswordEditWidget(m_passwordValidator, this))
{
    setObjectName(QStringLiteral("SecurityInitialisationPage"));
    m_switch->setObjectName(QStringLiteral("securitySwitch"));
    m_switch->setCheckable(true);
    m_question->setWordWrap(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_header);
    layout->addItem(createHelperSpacer());
    layout->addWidget(m_question);
    layout->addWidget(m_switch);
    layout->addItem(createHelperSpacer());
    layout->addWidget(m_username);
    layout->addItem(createHelperSpacer());
    layout->addWidget(m_password);
    layout->addStretch(1);
    setFocusProxy(m_switch);
    setTabOrder(m_switch, m_username);
    setTabOrder(m_username, m_password);

    connect(m_switch, &SwitchControl::toggled, this, &SecurityInitialisationPage::onSwitchToggled);
    connect(m_usernameValidator.get(), &UsernameEditValidator::flagsChanged, this,
            &HelperPage::validityChanged);
    connect(m_passwordValidator.get(), &PasswordEditValidator::flagsChanged, this,
            &HelperPage::validityChanged);
    connect(&m_editor, &NodeWatcher::nodeKeyChanged, this,
            &SecurityInitialisationPage::updateTexts);
    m_username->hide();
    m_password->hide();
}

SecurityInitialisationPage::~SecurityInitialisationPage() = default;

void SecurityInitialisationPage::reset()
{
    m_usernameValidator->reset(QString());
    m_passwordValidator->reset();
    m_username->hide();
    m_password->hide();
    m_username->loadUsername();
    m_password->clear();
}

void SecurityInitialisationPage::enter()
{
    {
        const QSignalBlocker blocker(m_switch);
        m_switch->setChecked(false);
    }
    m_securityOn = false;
    reset();
    emit validityChanged();
}

void SecurityInitialisationPage::onSwitchToggled(bool on)
{
    m_securityOn = on;
    if (on) {
        m_username->show();
        m_password->show();
        m_username->setFocus(Qt::OtherFocusReason);
    } else {
        reset();
    }
    emit validityChanged();
}

bool SecurityInitialisationPage::isValid() const
{
    if (!m_securityOn)
        return true;
    const UsernameEditValidator& name = *m_usernameValidator;
    const PasswordEditValidator& password = *m_passwordValidator;
    const bool nameOk =
        !name.username().isEmpty() && (name.needsValidation() || name.isAcceptable());
    const bool passwordOk =
        !password.password().isEmpty() && (password.needsValidation() || password.isAcceptable());
    return nameOk && passwordOk;
}

bool SecurityInitialisationPage::leave(HelperLeaveReason reason)
{
    switch (reason) {
    case HelperLeaveReason::Next:
    case HelperLeaveReason::Finish:
        return commit();
    default:
        return true;
    }
}

bool SecurityInitialisationPage::commit()
{
    QString name;
    QString password;
    if (m_securityOn) {
        m_usernameValidator->validate();
        m_passwordValidator->validate();
        if (!m_usernameValidator->isAcceptable()) {
            m_username->focusIfInvalid();
            return false;
        }
        if (!m_passwordValidator->isAcceptable()) {
            m_password->focusFirstInvalidField();
            return false;
        }
        name = m_usernameValidator->username();
        password = m_passwordValidator->password();
    }
    return m_editor.initialiseSecurity(name, password);
}

void SecurityInitialisationPage::updateTexts()
{
    const QString node = m_editor.displayNameWithSerial();
    m_header->setTitle(tr("%1 is uninitialised.").arg(node));
    m_header->setDescription(
        tr("The security settings need to be initialised before it can be used."));
    m_question->setText(tr("Do you want to enable security on %1?").arg(node));
}

void SecurityInitialisationPage::retranslate()
{
    updateTexts();
    setFinishButtonText(tr("Commit"));
}
