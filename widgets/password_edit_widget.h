// A new-password line and its confirmation with the rule hint and two error lines, driven by a
// PasswordEditValidator that the owning page shares. Errors show only once the page has started
// the check; from then on every keystroke in either line updates both.
#pragma once

#include "model/password_edit_validator.h"
#include "zelkor_widgets/translatable_widget.h"

#include <QWidget>

#include <memory>

class PasswordWidget;
class QLabel;

class PasswordEditWidget : public TranslatableWidget<QWidget, Ui::NoForm>
{
    Q_OBJECT

public:
    PasswordEditWidget(std::shared_ptr<PasswordEditValidator> validator, QWidget* parent = nullptr);

    // Empties both lines without telling the validator; the owner resets it.
    void clear();
    void focusFirstInvalidField();

    void retranslate() override;

    PasswordWidget* passwordLine() const { return m_password; }
    PasswordWidget* confirmationLine() const { return m_confirmation; }
    QLabel* requirementsError() const { return m_requirementsError; }
    QLabel* mismatchError() const { return m_mismatchError; }

private:
    void updateErrors(PasswordEditValidator::Flags flags);

    std::shared_ptr<PasswordEditValidator> m_validator;
    PasswordWidget* m_password;
    PasswordWidget* m_confirmation;
    QLabel* m_passwordCaption;
    QLabel* m_confirmationCaption;
    QLabel* m_hint;
    QLabel* m_requirementsError;
    QLabel* m_mismatchError;
};

// The palette of an error line: WindowText in the style's Negative colour in every group.
void applyNegativeTextPalette(QWidget* label);
