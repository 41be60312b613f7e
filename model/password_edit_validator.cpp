#include "model/password_edit_validator.h"

#include "model/credential_rules.h"

PasswordEditValidator::PasswordEditValidator(QObject* parent) : QObject(parent) {}

void PasswordEditValidator::reset()
{
    m_flags = {};
    m_password.clear();
    m_confirmation.clear();
    emit flagsChanged(m_flags);
}

void PasswordEditValidator::setPassword(const QString& text)
{
    m_password = text;
    m_flags.setFlag(NotEmpty, !text.isEmpty());
    if (m_flags.testFlag(Evaluated))
        evaluate();
    emit flagsChanged(m_flags);
}

void PasswordEditValidator::setConfirmation(const QString& text)
{
    m_confirmation = text;
    if (m_flags.testFlag(Evaluated))
        evaluate();
    emit flagsChanged(m_flags);
}

void PasswordEditValidator::validate()
{
    if (m_flags.testFlag(Evaluated))
        return;
    evaluate();
    emit flagsChanged(m_flags);
}

bool PasswordEditValidator::isAcceptable() const
{
    const Flags needed = Evaluated | MeetsRule | Matches;
    return (m_flags & needed) == needed;
}

bool PasswordEditValidator::meetsRules() const
{
    return Pendax::isPasswordLongEnough(m_password);
}

void PasswordEditValidator::evaluate()
{
    m_flags &= ~Flags(Evaluated | MeetsRule | Matches);
    m_flags.setFlag(MeetsRule, meetsRules());
    m_flags.setFlag(Matches, matches());
    m_flags |= Evaluated;
}
