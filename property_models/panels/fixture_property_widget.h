// The context panel's page of the selected fixtures: name, number and effect order, RDM
// addresses, group membership, placement, appearance, dimming and DALI colour-temperature
// limits. It holds no fixture data: the engine's fixture property model answers the values and
// turns every edit into an undo command. Built once with the main window's properties panel.
#pragma once

#include "zelkor_widgets/abstract_property_widget.h"
#include "zelkor_widgets/properties_view.h"
#include "zelkor_widgets/translatable_widget.h"

#include <memory>

class EnumComboBase;
class LengthSpinBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QSortFilterProxyModel;
class QSpinBox;
class QToolButton;
class RotationSpinBox;
class ShrinkWrappedListView;
class TovikAppEngine;
class TovikProgressiveDisclosureButton;
class UserNumberSpinBox;

class FixturePropertyWidget
    : public PropertiesView<TranslatableWidget<AbstractPropertyWidget, Ui::NoForm>>
{
    Q_OBJECT
public:
    explicit FixturePropertyWidget(TovikAppEngine& engine, QWidget* parent = nullptr);
    ~FixturePropertyWidget() override;

    // The text of a UID list value: empty for no common value, "None", one UID or a count.
    static QString uidText(const QVariant& value);

    QLabel* typeLabel() const { return m_typeLabel; }
    QLineEdit* nameEdit() const { return m_nameEdit; }
    UserNumberSpinBox* numberSpinBox() const { return m_numberSpinBox; }
    QSpinBox* effectOrderSpinBox() const { return m_effectOrderSpinBox; }
    QLabel* uidLabel() const { return m_uidLabel; }
    QToolButton* rdmButton() const { return m_rdmButton; }
    QToolButton* groupButton() const { return m_groupButton; }
    ShrinkWrappedListView* groupList() const { return m_groupList; }
    QLabel* noGroupsLabel() const { return m_noGroupsLabel; }
    QWidget* groupingSection() const { return m_groupingSection; }
    QWidget* propertiesContainer() const { return m_container; }
    QComboBox* spaceCombo() const { return m_spaceCombo; }
    LengthSpinBox* xSpinBox() const { return m_xSpinBox; }
    LengthSpinBox* ySpinBox() const { return m_ySpinBox; }
    QComboBox* shapeCombo() const { return m_shapeCombo; }
    LengthSpinBox* widthSpinBox() const { return m_widthSpinBox; }
    LengthSpinBox* heightSpinBox() const { return m_heightSpinBox; }
    RotationSpinBox* angleSpinBox() const { return m_angleSpinBox; }
    QSpinBox* maxIntensitySpinBox() const { return m_maxIntensitySpinBox; }
    QComboBox* dimmerCurveCombo() const { return m_dimmerCurveCombo; }
    QSpinBox* minCtSpinBox() const { return m_minCtSpinBox; }
    QSpinBox* maxCtSpinBox() const { return m_maxCtSpinBox; }

protected:
    bool event(QEvent* event) override;
    void setEditorValue(int propertyId, const QVariant& value) override;
    void setEditorFlags(int propertyId, AbstractPropertyModel::Flags flags) override;
    void retranslate() override;

private:
    void createEditors();
    void createLayout();
    void connectEditors();
    void attachModel();
    void commitColourTemperature(QSpinBox* editor, int propertyId);
    void updateGroupListVisibility();

    TovikAppEngine& m_engine;
    QLabel* m_fixtureHeading = nullptr;
    QLabel* m_rdmHeading = nullptr;
    QLabel* m_groupingHeading = nullptr;
    QLabel* m_placementHeading = nullptr;
    QLabel* m_appearanceHeading = nullptr;
    QLabel* m_dimmingHeading = nullptr;
    QLabel* m_daliHeading = nullptr;
    QLabel* m_typeCaption = nullptr;
    QLabel* m_nameCaption = nullptr;
    QLabel* m_numberCaption = nullptr;
    QLabel* m_effectOrderCaption = nullptr;
    QLabel* m_uidCaption = nullptr;
    QLabel* m_spaceCaption = nullptr;
    QLabel* m_xCaption = nullptr;
    QLabel* m_yCaption = nullptr;
    QLabel* m_shapeCaption = nullptr;
    QLabel* m_widthCaption = nullptr;
    QLabel* m_heightCaption = nullptr;
    QLabel* m_angleCaption = nullptr;
    QLabel* m_maxIntensityCaption = nullptr;
    QLabel* m_dimmerCurveCaption = nullptr;
    QLabel* m_minCtCaption = nullptr;
    QLabel* m_maxCtCaption = nullptr;

    QLabel* m_typeLabel = nullptr;
    QLineEdit* m_nameEdit = nullptr;
    UserNumberSpinBox* m_numberSpinBox = nullptr;
    QSpinBox* m_effectOrderSpinBox = nullptr;
    QLabel* m_uidLabel = nullptr;
    QToolButton* m_rdmButton = nullptr;
    QToolButton* m_groupButton = nullptr;
    ShrinkWrappedListView* m_groupList = nullptr;
    QSortFilterProxyModel* m_groupSort = nullptr;
    QLabel* m_noGroupsLabel = nullptr;
    QComboBox* m_spaceCombo = nullptr;
    LengthSpinBox* m_xSpinBox = nullptr;
    LengthSpinBox* m_ySpinBox = nullptr;
    QComboBox* m_shapeCombo = nullptr;
    LengthSpinBox* m_widthSpinBox = nullptr;
    LengthSpinBox* m_heightSpinBox = nullptr;
    RotationSpinBox* m_angleSpinBox = nullptr;
    QSpinBox* m_maxIntensitySpinBox = nullptr;
    QComboBox* m_dimmerCurveCombo = nullptr;
    QSpinBox* m_minCtSpinBox = nullptr;
    QSpinBox* m_maxCtSpinBox = nullptr;

    QWidget* m_rdmSection = nullptr;
    QWidget* m_groupingSection = nullptr;
    QWidget* m_placementSection = nullptr;
    QWidget* m_appearanceSection = nullptr;
    QWidget* m_daliSection = nullptr;
    QWidget* m_container = nullptr;
    TovikProgressiveDisclosureButton* m_propertiesButton = nullptr;
    std::unique_ptr<EnumComboBase> m_shapeItems;
    std::unique_ptr<EnumComboBase> m_dimmerCurveItems;
};
