// The context panel's page of the selected scenes: name, number, placement on the plan (space,
// X, Y) and timing (fade time, visible, recordable), edited through the engine's scene property
// model. A timeline has no timing here; its length is the scene editor's. Built once with the
// properties panel.
#pragma once

#include "zelkor_widgets/abstract_property_widget.h"
#include "zelkor_widgets/properties_view.h"
#include "zelkor_widgets/translatable_widget.h"

class LengthSpinBox;
class NaturalTimeEditWidget;
class QCheckBox;
class QLabel;
class QLineEdit;
class TovikAppEngine;
class TovikProgressiveDisclosureButton;
class UserNumberSpinBox;

class ScenePropertiesWidget
    : public PropertiesView<TranslatableWidget<AbstractPropertyWidget, Ui::NoForm>>
{
    Q_OBJECT
public:
    explicit ScenePropertiesWidget(TovikAppEngine& engine, QWidget* parent = nullptr);
    ~ScenePropertiesWidget() override;

    QLineEdit* nameEdit() const { return m_nameEdit; }
    UserNumberSpinBox* numberSpinBox() const { return m_numberSpinBox; }
    QLineEdit* spaceEdit() const { return m_spaceEdit; }
    LengthSpinBox* xSpinBox() const { return m_xSpinBox; }
    LengthSpinBox* ySpinBox() const { return m_ySpinBox; }
    NaturalTimeEditWidget* fadeTimeEdit() const { return m_fadeTimeEdit; }
    QCheckBox* visibleCheckBox() const { return m_visibleCheckBox; }
    QCheckBox* recordableCheckBox() const { return m_recordableCheckBox; }
    QWidget* timingSection() const { return m_timingSection; }

protected:
    void setEditorValue(int propertyId, const QVariant& value) override;
    void setEditorFlags(int propertyId, AbstractPropertyModel::Flags flags) override;
    void onModelChanged(AbstractPropertyModel* previous, AbstractPropertyModel* current) override;
    void retranslate() override;

private:
    void createLayout();
    void connectEditors();
    void commitPosition(int propertyId, double value);

    QLabel* m_sceneHeading;
    QLabel* m_placementHeading;
    QLabel* m_timingHeading;
    QLabel* m_nameCaption = nullptr;
    QLabel* m_numberCaption = nullptr;
    QLabel* m_spaceCaption = nullptr;
    QLabel* m_xCaption = nullptr;
    QLabel* m_yCaption = nullptr;
    QLabel* m_fadeTimeCaption = nullptr;
    QLabel* m_visibleCaption = nullptr;
    QLabel* m_recordableCaption = nullptr;
    QLineEdit* m_nameEdit;
    UserNumberSpinBox* m_numberSpinBox;
    QLineEdit* m_spaceEdit;
    LengthSpinBox* m_xSpinBox;
    LengthSpinBox* m_ySpinBox;
    NaturalTimeEditWidget* m_fadeTimeEdit;
    QCheckBox* m_visibleCheckBox;
    QCheckBox* m_recordableCheckBox;
    TovikProgressiveDisclosureButton* m_propertiesButton;
    QWidget* m_timingSection = nullptr;
};
