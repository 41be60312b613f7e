// Whether the selected touch stations ask for an unlock code when their screen wakes, and the
// code itself: 4 to 8 decimal digits, masked, written to the stations' property model when the
// edit is finished. The code is never shown in clear unless the user asks, and never logged.
#pragma once

#include "zelkor_widgets/abstract_property_widget.h"
#include "zelkor_widgets/translatable_widget.h"

class PasswordWidget;
class QLabel;
class SwitchControl;

class TouchStationAccessCodeWidget : public TranslatableWidget<AbstractPropertyWidget, Ui::NoForm>
{
    Q_OBJECT
public:
    // The settings step attaches the stations' property model afterwards.
    explicit TouchStationAccessCodeWidget(QWidget* parent = nullptr);

    // True when the code editor holds an acceptable code or is not shown; the error shows
    // exactly when false.
    bool validate();

    SwitchControl* requiredSwitch() const { return m_requiredSwitch; }
    PasswordWidget* codeEditor() const { return m_codeEditor; }
    QWidget* codeArea() const { return m_codeArea; }
    QLabel* errorLabel() const { return m_errorLabel; }
    QLabel* question() const { return m_question; }

    void retranslate() override;

signals:
    void accessCodeEdited();

protected:
    void setEditorValue(int propertyId, const QVariant& value) override;
    void setEditorFlags(int propertyId, AbstractPropertyModel::Flags flags) override;
    void changeEvent(QEvent* event) override;

private:
    void updateErrorColour();

    QLabel* m_question;
    SwitchControl* m_requiredSwitch;
    QWidget* m_codeArea;
    QLabel* m_codeLabel;
    QLabel* m_errorLabel;
    PasswordWidget* m_codeEditor;
};
