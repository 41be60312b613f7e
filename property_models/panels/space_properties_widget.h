// The context panel's page of the selected spaces: name, number, colour, position on the plan
// and dependency type, edited through the engine's space property model. The position editors
// follow the plan size of the project canvas model. Built once with the properties panel.
#pragma once

#include "zelkor_widgets/abstract_property_widget.h"
#include "zelkor_widgets/properties_view.h"
#include "zelkor_widgets/translatable_widget.h"

class LengthSpinBox;
class QComboBox;
class QLabel;
class QLineEdit;
class TovikAppEngine;
class TovikProgressiveDisclosureButton;
class UserNumberSpinBox;

class SpacePropertiesWidget
    : public PropertiesView<TranslatableWidget<AbstractPropertyWidget, Ui::NoForm>>
{
    Q_OBJECT
public:
    explicit SpacePropertiesWidget(TovikAppEngine& engine, QWidget* parent = nullptr);
    ~SpacePropertiesWidget() override;

    QLineEdit* nameEdit() const { return m_nameEdit; }
    UserNumberSpinBox* numberSpinBox() const { return m_numberSpinBox; }
    QComboBox* colourCombo() const { return m_colourCombo; }
    QComboBox* typeCombo() const { return m_typeCombo; }
    LengthSpinBox* xSpinBox() const { return m_xSpinBox; }
    LengthSpinBox* ySpinBox() const { return m_ySpinBox; }
    QWidget* dependencySection() const { return m_dependencySection; }
    QLabel* dependencyHeading() const { return m_dependencyHeading; }

protected:
    void setEditorValue(int propertyId, const QVariant& value) override;
    void setEditorFlags(int propertyId, AbstractPropertyModel::Flags flags) override;
    void retranslate() override;

private:
    void createLayout();
    void connectEditors();
    void attachModels();
    // The canvas model's plan size bounds the position editors.
    void onCanvasValueChanged(int propertyId, const QVariant& value);
    void commitPosition(int propertyId, double value);

    TovikAppEngine& m_engine;
    QLabel* m_spaceHeading;
    QLabel* m_dependencyHeading;
    QLabel* m_placementHeading;
    QLabel* m_nameCaption = nullptr;
    QLabel* m_numberCaption = nullptr;
    QLabel* m_colourCaption = nullptr;
    QLabel* m_typeCaption = nullptr;
    QLabel* m_xCaption = nullptr;
    QLabel* m_yCaption = nullptr;
    QLineEdit* m_nameEdit;
    UserNumberSpinBox* m_numberSpinBox;
    QComboBox* m_colourCombo;
    QComboBox* m_typeCombo;
    LengthSpinBox* m_xSpinBox;
    LengthSpinBox* m_ySpinBox;
    TovikProgressiveDisclosureButton* m_propertiesButton;
    QWidget* m_container = nullptr;
    QWidget* m_dependencySection = nullptr;
};
