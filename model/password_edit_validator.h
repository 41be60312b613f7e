// Behind a new-password field and its confirmation: keeps the flags the field turns into hints
// and the enabled state of its confirm button. Nothing is evaluated before validate (the user
// leaves the field or confirms); from then on every change re-evaluates at once. The texts are
// only measured and compared, never logged.
#pragma once

#include <QObject>
#include <QString>

class PasswordEditValidator : public QObject
{
    Q_OBJECT
public:
    enum Flag {
        NotEmpty = 1,
        Evaluated = 2,
        MeetsRule = 4, // at least 6 UTF-16 code units
        Matches = 8,   // equals the confirmation
    };
    Q_DECLARE_FLAGS(Flags, Flag)
    Q_FLAG(Flags)

    explicit PasswordEditValidator(QObject* parent = nullptr);

    Flags flags() const { return m_flags; }
    // The password as typed.
    const QString& password() const { return m_password; }

    void reset();
    void setPassword(const QString& text);
    void setConfirmation(const QString& text);
    void validate();

    bool needsValidation() const { return !m_flags.testFlag(Evaluated); }
    // Evaluated, meeting the rule and matching; NotEmpty does not count.
    bool isAcceptable() const;
    bool meetsRules() const;
    bool matches() const { return m_password == m_confirmation; }

signals:
    void flagsChanged(PasswordEditValidator::Flags flags);

private:
    void evaluate();

    QString m_password;
    QString m_confirmation;
    Flags m_flags;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(PasswordEditValidator::Flags)
