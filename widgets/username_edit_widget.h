// A user-name line with one error line, driven by a UsernameEditValidator that the owning page
// shares. The error shows only once the page has started the check.
#pragma once

#include "model/username_edit_validator.h"
#include "zelkor_widgets/translatable_widget.h"

#include <QWidget>

#include <memory>

class QLabel;
class QLineEdit;

class UsernameEditWidget : public TranslatableWidget<QWidget, Ui::NoForm>
{
    Q_OBJECT

public:
    UsernameEditWidget(std::shared_ptr<UsernameEditValidator> validator, QWidget* parent = nullptr);

    // Shows the validator's current name without telling the validator.
    void loadUsername();
    void focusIfInvalid();

    void retranslate() override;

    QLineEdit* lineEdit() const { return m_edit; }
    QLabel* errorLabel() const { return m_error; }

private:
    void updateMessage(UsernameEditValidator::Flags flags);

    std::shared_ptr<UsernameEditValidator> m_validator;
    QLineEdit* m_edit;
    QLabel* m_caption;
    QLabel* m_error;
};
