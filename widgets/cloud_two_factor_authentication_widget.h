// The second step of a remote-site login with two-factor authentication: the prompt, one large
// centred field for the six-digit one-time code (digits and an optional sign only, at most six
// characters), an error line in the style's negative colour and "I can't enter a code" with its
// recovery advice. It only collects the code; the login page submits it and reports errors back.
#pragma once

#include "zelkor_widgets/translatable_widget.h"

#include <QWidget>

class InformationPopupButton;
class QLabel;
class QLineEdit;

class CloudTwoFactorAuthenticationWidget : public TranslatableWidget<QWidget, Ui::NoForm>
{
    Q_OBJECT
public:
    static constexpr int codeLength = 6;

    explicit CloudTwoFactorAuthenticationWidget(QWidget* parent = nullptr);
    ~CloudTwoFactorAuthenticationWidget() override;

    QString pin() const;
    bool isComplete() const;
    void setErrorText(const QString& text);
    void clear();

    QLineEdit* codeEdit() const { return m_codeEdit; }
    QLabel* errorLabel() const { return m_errorLabel; }

signals:
    void pinChanged();
    void activated();

protected:
    void retranslate() override;
    void changeEvent(QEvent* event) override;

private:
    void applyErrorColour();

    QLabel* m_prompt;
    QLineEdit* m_codeEdit;
    QLabel* m_helpLabel;
    InformationPopupButton* m_informationButton;
    QLabel* m_errorLabel;
};
