// The property panel of the selected stations: where they stand (space, X, Y), whether a panel
// lets a mobile device pair with it and how its interface is simulated. It edits the engine's
// station property model; the context panel and the remote-device panel each build one.
#pragma once

#include "zelkor_widgets/abstract_property_widget.h"
#include "zelkor_widgets/translatable_widget.h"

class AbstractPropertyModel;
class LengthSpinBox;
class QCheckBox;
class QComboBox;
class QLabel;
class TovikAppEngine;
class TovikProgressiveDisclosureButton;

class StationPropertyWidget : public TranslatableWidget<AbstractPropertyWidget, Ui::NoForm>
{
    Q_OBJECT
public:
    explicit StationPropertyWidget(TovikAppEngine& engine, QWidget* parent = nullptr);
    ~StationPropertyWidget() override;

    QComboBox* spaceCombo() const { return m_spaceCombo; }
    LengthSpinBox* xSpinBox() const { return m_xSpinBox; }
    LengthSpinBox* ySpinBox() const { return m_ySpinBox; }
    QCheckBox* mobilePairingCheckBox() const { return m_mobilePairingCheckBox; }
    QCheckBox* physicalOrientationCheckBox() const { return m_physicalOrientationCheckBox; }
    QComboBox* orientationCombo() const { return m_orientationCombo; }
    QWidget* pairingSection() const { return m_pairingSection; }
    QWidget* simulationSection() const { return m_simulationSection; }
    TovikProgressiveDisclosureButton* propertiesButton() const { return m_propertiesButton; }

protected:
    void setEditorValue(int propertyId, const QVariant& value) override;
    void setEditorFlags(int propertyId, AbstractPropertyModel::Flags flags) override;
    void retranslate() override;
    void showEvent(QShowEvent* event) override;

private:
    void createLayout();
    void connectEditors();
    void commitPosition(int propertyId, double value);

    QLabel* m_placementHeading;
    QLabel* m_spaceCaption = nullptr;
    QComboBox* m_spaceCombo;
    QLabel* m_xCaption = nullptr;
    QLabel* m_yCaption = nullptr;
    LengthSpinBox* m_xSpinBox;
    LengthSpinBox* m_ySpinBox;
    QLabel* m_pairingHeading;
    QLabel* m_mobilePairingCaption = nullptr;
    QCheckBox* m_mobilePairingCheckBox;
    QLabel* m_simulationHeading;
    QLabel* m_physicalOrientationCaption = nullptr;
    QCheckBox* m_physicalOrientationCheckBox;
    QLabel* m_orientationCaption = nullptr;
    QComboBox* m_orientationCombo;
    TovikProgressiveDisclosureButton* m_propertiesButton;
    QWidget* m_pairingSection = nullptr;
    QWidget* m_simulationSection = nullptr;
    bool m_shownOnce = false;
};
