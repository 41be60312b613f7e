#include "helpers/edit_user_page.h"

#include "network/editors/node_user_editor.h"

#include "widgets/password_edit_widget.h"
#include "widgets/tovik_title_label.h"
#include "widgets/username_edit_widget.h"
#include "model/password_edit_validator.h"
#include "model/username_edit_validator.h"

#include <QCheckBox>
#include <QLabel>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

// The check boxes' bits, in their order on the page.
constexpr std::array<std::uint32_t, 3> userPermissionBits{
    NodeUserEditor::Status, NodeUserEditor::Control, NodeUserEditor::Admin};

} // namespace

EditUserPage::EditUserPage(QWidget* helper, NodeUserEditor& editor)
    : HelperPage(helper), m_editor(editor), m_title(new TovikTitleLabel(this)),
      m_username(new UsernameEditWidget(editor.sharedUserNameValidator(), this)),
      m_password(new PasswordEditWidget(editor.sharedPasswordValidator(), this)),
      m_permissionsLabel(new QLabel(this))
{
    setObjectName(QStringLiteral("EditUserPage"));
    m_username->setObjectName(QStringLiteral("usernameWidget"));
    m_password->setObjectName(QStringLiteral("passwordWidget"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_title);
    layout->addWidget(m_username);
    layout->addItem(createHelperSpacer());
    layout->addWidget(m_password);
    layout->addItem(createHelperSpacer());
    layout->addWidget(m_permissionsLabel);
    const char* names[] = {"statusBox", "controlBox", "adminBox"};
    for (std::size_t index = 0; index < m_boxes.size(); ++index) {
        auto* box = new QCheckBox(this);
        box->setObjectName(QString::fromLatin1(names[index]));
        layout->addWidget(box);
        const std::uint32_t bit = userPermissionBits[index];
        connect(box, &QCheckBox::toggled, this, [this, bit](bool on) { onToggled(bit, on); });
        m_boxes[index] = box;
    }
    layout->addStretch(1);

    setFocusProxy(m_username);
    setTabOrder(m_username, m_password);
    setTabOrder(m_password, m_boxes[0]);
    setTabOrder(m_boxes[0], m_boxes[1]);
    setTabOrder(m_boxes[1], m_boxes[2]);

    connect(&editor.userNameValidator(), &UsernameEditValidator::flagsChanged, this,
            &HelperPage::validityChanged);
    connect(&editor.passwordValidator(), &PasswordEditValidator::flagsChanged, this,
            &HelperPage::validityChanged);
}

EditUserPage::~EditUserPage() = default;

void EditUserPage::enter()
{
    // The editor has reset both validators, with the account's name (or none) to start from.
    m_newAccount = m_editor.mode() != NodeUserEditor::Modify;
    m_editedName = m_editor.userName();
    m_username->loadUsername();
    m_password->clear();
    loadBoxes();
    retranslate();
    emit validityChanged();
}

void EditUserPage::loadBoxes()
{
    for (std::size_t index = 0; index < m_boxes.size(); ++index) {
        QCheckBox* box = m_boxes[index];
        const QSignalBlocker blocker(box);
        box->setChecked((m_editor.permissions() & userPermissionBits[index]) != 0);
        box->setEnabled((m_editor.editable() & userPermissionBits[index]) != 0);
    }
}

void EditUserPage::onToggled(std::uint32_t bit, bool on)
{
    m_editor.setPermission(bit, on);
    loadBoxes();
}

bool EditUserPage::isPasswordAcceptable() const
{
    const PasswordEditValidator& password = m_editor.passwordValidator();
    if (!m_newAccount && password.password().isEmpty())
        return true;
    return !password.password().isEmpty() && password.isAcceptable();
}

bool EditUserPage::isValid() const
{
    const UsernameEditValidator& name = m_editor.userNameValidator();
    if (!name.needsValidation() && !name.isAcceptable())
        return false;
    if (m_editor.passwordValidator().needsValidation())
        return true;
    return isPasswordAcceptable();
}

bool EditUserPage::leave(HelperLeaveReason reason)
{
    switch (reason) {
    case HelperLeaveReason::Back:
    case HelperLeaveReason::Cancel:
        m_editor.cancel();
        return true;
    case HelperLeaveReason::Finish:
        return finish();
    default:
        return false;
    }
}

bool EditUserPage::finish()
{
    UsernameEditValidator& name = m_editor.userNameValidator();
    PasswordEditValidator& password = m_editor.passwordValidator();
    name.validate();
    // An existing account's empty password keeps the old one: no rule to show for it.
    if (m_newAccount || !password.password().isEmpty())
        password.validate();
    if (!name.isAcceptable()) {
        m_username->focusIfInvalid();
        return false;
    }
    if (!isPasswordAcceptable()) {
        m_password->focusFirstInvalidField();
        return false;
    }
    const bool created = m_newAccount;
    if (!m_editor.commit() && created)
        emit createFailed();
    return true;
}

void EditUserPage::retranslate()
{
    m_title->setText(m_newAccount ? tr("Create a new user") : tr("Edit %1").arg(m_editedName));
    setFinishButtonText(m_newAccount ? tr("Create user") : tr("Save changes"));
    m_permissionsLabel->setText(tr("Assign permissions"));
    m_boxes[0]->setText(tr("Status"));
    m_boxes[1]->setText(tr("Control"));
    m_boxes[2]->setText(tr("Admin"));
}
