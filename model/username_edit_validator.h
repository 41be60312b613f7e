// Behind a user-name field of a controller's user list: keeps the flags the field turns into
// hints. A name is free when it is the name being edited or the controller has no user of that
// name; the controller is asked through a callable. Nothing is evaluated before validate; from
// then on every change re-evaluates at once. Names are only measured and compared.
#pragma once

#include "model/node_key.h"

#include <QObject>
#include <QString>

#include <functional>

class UsernameEditValidator : public QObject
{
    Q_OBJECT
public:
    enum Flag {
        NotEmpty = 1,
        Evaluated = 2,
        MeetsRule = 4, // not empty and at most 28 bytes in UTF-8
        Free = 8,
    };
    Q_DECLARE_FLAGS(Flags, Flag)
    Q_FLAG(Flags)

    // Whether the controller of the node already has a user of that name.
    using UserExists = std::function<bool(const NodeKey& node, const QString& name)>;

    UsernameEditValidator(const NodeKey& node, UserExists userExists, QObject* parent = nullptr);

    Flags flags() const { return m_flags; }
    const QString& startingName() const { return m_startingName; }
    // The name as typed.
    const QString& username() const { return m_name; }

    // Starts over for editing the name (empty for a new user); nothing is evaluated.
    void reset(const QString& startingName);
    void setUsername(const QString& text);
    void validate();

    bool needsValidation() const { return !m_flags.testFlag(Evaluated); }
    bool isAcceptable() const;

signals:
    void flagsChanged(UsernameEditValidator::Flags flags);

private:
    void evaluate();

    NodeKey m_node;
    UserExists m_userExists;
    QString m_startingName;
    QString m_name;
    Flags m_flags;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(UsernameEditValidator::Flags)
