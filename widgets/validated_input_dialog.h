// An overlay dialog asking for one line of text that must match a regular expression; it refuses
// to finish with a text that does not, shows its error text and, from then on, follows each
// keystroke with the error. Subclasses give the expression and the five texts.
#pragma once

#include "widgets/tovik_overlay_dialog.h"
#include "zelkor_widgets/translatable_widget.h"

#include <QRegularExpression>
#include <QString>

class QLabel;
class QLineEdit;
class TovikHeaderLabel;

class ValidatedInputDialog : public TranslatableWidget<TovikOverlayDialog, Ui::NoForm>
{
public:
    explicit ValidatedInputDialog(QWidget* parent);

    void setValidator(QRegularExpression expression);
    QString text() const;
    bool isValid(const QString& text) const;
    void setErrorVisible(bool visible);
    void reset();

    void accept() override;
    void reject() override;
    void retranslate() override;

    virtual QString titleText() const;
    virtual QString descriptionText() const;
    virtual QString labelText() const;
    virtual QString errorText() const;
    virtual QString placeholderText() const;

private:
    void handleTextChanged(const QString& text);
    void clearInput();

    TovikHeaderLabel* m_header;
    QLineEdit* m_lineEdit;
    QLabel* m_captionLabel;
    QLabel* m_errorLabel;
    bool m_errorShown = false;
    QRegularExpression m_expression;
};
