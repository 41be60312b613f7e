#include "widgets/username_edit_widget.h"

#include "widgets/password_edit_widget.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

UsernameEditWidget::UsernameEditWidget(std::shared_ptr<UsernameEditValidator> validator,
                                       QWidget* parent)
    : TranslatableWidget<QWidget, Ui::NoForm>(parent), m_validator(std::move(validator)),
      m_edit(new QLineEdit(this)), m_caption(new QLabel(this)), m_error(new QLabel(this))
{
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setColumnStretch(1, 1);
    layout->addWidget(m_caption, 0, 0);
    layout->addWidget(m_error, 0, 1, Qt::AlignRight);
    layout->addWidget(m_edit, 1, 0, 1, 2);
    applyNegativeTextPalette(m_error);
    setFocusProxy(m_edit);

    connect(m_edit, &QLineEdit::textChanged, m_validator.get(),
            &UsernameEditValidator::setUsername);
    connect(m_validator.get(), &UsernameEditValidator::flagsChanged, this,
            &UsernameEditWidget::updateMessage);
    updateMessage(m_validator->flags());
}

void UsernameEditWidget::loadUsername()
{
    const QSignalBlocker blocker(m_edit);
    m_edit->setText(m_validator->startingName());
}

void UsernameEditWidget::focusIfInvalid()
{
    const UsernameEditValidator::Flags needed =
        UsernameEditValidator::NotEmpty | UsernameEditValidator::Evaluated |
        UsernameEditValidator::MeetsRule | UsernameEditValidator::Free;
    if ((m_validator->flags() & needed) == needed)
        return;
    m_edit->selectAll();
    m_edit->setFocus(Qt::OtherFocusReason);
}

void UsernameEditWidget::retranslate()
{
    m_caption->setText(tr("Enter a username"));
    updateMessage(m_validator->flags());
}

void UsernameEditWidget::updateMessage(UsernameEditValidator::Flags flags)
{
    QString text;
    if (!flags.testFlag(UsernameEditValidator::NotEmpty))
        text = tr("The username cannot be blank.");
    else if (!flags.testFlag(UsernameEditValidator::MeetsRule))
        text = tr("The username is too long.");
    else if (!flags.testFlag(UsernameEditValidator::Free))
        text = tr("The username is already used.");
    m_error->setText(text);
    const bool incomplete = !flags.testFlag(UsernameEditValidator::NotEmpty) ||
                            !flags.testFlag(UsernameEditValidator::MeetsRule) ||
                            !flags.testFlag(UsernameEditValidator::Free);
    m_error->setVisible(flags.testFlag(UsernameEditValidator::Evaluated) && incomplete);
}
