#include "widgets/password_edit_widget.h"

#include "widgets/password_widget.h"
#include "widgets/tovik_style.h"

#include "model/credential_rules.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

void applyNegativeTextPalette(QWidget* label)
{
    QPalette palette = label->palette();
    for (const QPalette::ColorGroup group :
         {QPalette::Active, QPalette::Disabled, QPalette::Inactive})
        palette.setColor(group, QPalette::WindowText,
                         TovikStyle::colourOf(label->style(), group, TovikStyle::Negative));
    label->setPalette(palette);
}

PasswordEditWidget::PasswordEditWidget(std::shared_ptr<PasswordEditValidator> validator,
                                       QWidget* parent)
    : TranslatableWidget<QWidget, Ui::NoForm>(parent), m_validator(std::move(validator)),
      m_password(new PasswordWidget(this)), m_confirmation(new PasswordWidget(this)),
      m_passwordCaption(new QLabel(this)), m_confirmationCaption(new QLabel(this)),
      m_hint(new QLabel(this)), m_requirementsError(new QLabel(this)),
      m_mismatchError(new QLabel(this))
{
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_passwordCaption, 0, 0, 1, 2);
    layout->addWidget(m_hint, 1, 0);
    layout->addWidget(m_requirementsError, 1, 1, Qt::AlignRight);
    layout->addWidget(m_password, 2, 0, 1, 2);
    layout->addWidget(m_confirmationCaption, 3, 0);
    layout->addWidget(m_mismatchError, 3, 1, Qt::AlignRight);
    layout->addWidget(m_confirmation, 4, 0, 1, 2);
    applyNegativeTextPalette(m_requirementsError);
    applyNegativeTextPalette(m_mismatchError);
    setTabOrder(m_password, m_confirmation);
    setFocusProxy(m_password);

    PasswordEditValidator* rules = m_validator.get();
    connect(m_password, &PasswordWidget::textChanged, rules, &PasswordEditValidator::setPassword);
    connect(m_confirmation, &PasswordWidget::textChanged, rules,
            &PasswordEditValidator::setConfirmation);
    connect(rules, &PasswordEditValidator::flagsChanged, this, &PasswordEditWidget::updateErrors);
    updateErrors(rules->flags());
}

void PasswordEditWidget::clear()
{
    for (PasswordWidget* line : {m_password, m_confirmation}) {
        const QSignalBlocker outer(line);
        const QSignalBlocker inner(line->widget());
        line->widget()->clear();
    }
}

void PasswordEditWidget::focusFirstInvalidField()
{
    const PasswordEditValidator::Flags flags = m_validator->flags();
    if (flags.testFlag(PasswordEditValidator::MeetsRule) &&
        flags.testFlag(PasswordEditValidator::Matches))
        return;
    PasswordWidget* target =
        flags.testFlag(PasswordEditValidator::MeetsRule) ? m_confirmation : m_password;
    target->widget()->selectAll();
    target->setFocus(Qt::OtherFocusReason);
}

void PasswordEditWidget::retranslate()
{
    m_passwordCaption->setText(tr("Enter a new password"));
    m_confirmationCaption->setText(tr("Confirm the new password"));
    m_hint->setText(Pendax::passwordRequirementText());
    m_requirementsError->setText(tr("The password doesn't meet the minimum requirements."));
    m_mismatchError->setText(tr("The passwords do not match."));
}

void PasswordEditWidget::updateErrors(PasswordEditValidator::Flags flags)
{
    const bool checking = flags.testFlag(PasswordEditValidator::Evaluated);
    m_requirementsError->setVisible(checking && !flags.testFlag(PasswordEditValidator::MeetsRule));
    m_mismatchError->setVisible(checking && !flags.testFlag(PasswordEditValidator::Matches));
}
