#include "model/username_edit_validator.h"

#include "model/credential_rules.h"

UsernameEditValidator::UsernameEditValidator(const NodeKey& node, UserExists userExists,
                                             QObject* parent)
    : QObject(parent), m_node(node), m_userExists(std::move(userExists))
{
}

void UsernameEditValidator::reset(const QString& startingName)
{
    m_flags = {};
    m_startingName = startingName;
    setUsername(startingName);
}

void UsernameEditValidator::setUsername(const QString& text)
{
    m_name = text;
    m_flags.setFlag(NotEmpty, !text.isEmpty());
    if (m_flags.testFlag(Evaluated))
        evaluate();
    emit flagsChanged(m_flags);
}

void UsernameEditValidator::validate()
{
    if (m_flags.testFlag(Evaluated))
        return;
    evaluate();
    emit flagsChanged(m_flags);
}

bool UsernameEditValidator::isAcceptable() const
{
    const Flags needed = Evaluated | MeetsRule | Free;
    return (m_flags & needed) == needed;
}

void UsernameEditValidator::evaluate()
{
    m_flags &= ~Flags(Evaluated | MeetsRule | Free);
    // A controller account name also needs a visible character and no NUL, which would cut it
    // short on the controller.
    const bool visible = !m_name.trimmed().isEmpty() && !m_name.contains(QChar(0));
    m_flags.setFlag(MeetsRule,
                    visible && Pendax::checkUserName(m_name) == Pendax::UserNameAcceptable);
    const bool taken = m_name != m_startingName && m_userExists && m_userExists(m_node, m_name);
    m_flags.setFlag(Free, !taken);
    m_flags |= Evaluated;
}
