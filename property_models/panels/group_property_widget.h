// The context panel's page of the selected groups: name, number and colour, their space and a
// sentence that counts their fixtures, with the two selection commands of the engine's group
// property model. Built once with the properties panel.
#pragma once

#include "zelkor_widgets/abstract_property_widget.h"
#include "zelkor_widgets/properties_view.h"
#include "zelkor_widgets/translatable_widget.h"

class QComboBox;
class QLabel;
class QLineEdit;
class ReadOnlyComboBox;
class TovikAppEngine;
class TovikProgressiveDisclosureButton;
class UserNumberSpinBox;
class ZelkorToolButton;

class GroupPropertyWidget
    : public PropertiesView<TranslatableWidget<AbstractPropertyWidget, Ui::NoForm>>
{
    Q_OBJECT
public:
    explicit GroupPropertyWidget(TovikAppEngine& engine, QWidget* parent = nullptr);
    ~GroupPropertyWidget() override;

    // The sentence for a groups, b fixtures in any of them and c in all of them.
    static QString summaryText(unsigned groups, unsigned inAny, unsigned inAll);

    QLineEdit* nameEdit() const { return m_nameEdit; }
    UserNumberSpinBox* numberSpinBox() const { return m_numberSpinBox; }
    QComboBox* colourCombo() const { return m_colourCombo; }
    ReadOnlyComboBox* spaceCombo() const { return m_spaceCombo; }
    QLabel* summaryLabel() const { return m_summaryLabel; }
    ZelkorToolButton* selectFixturesButton() const { return m_selectFixturesButton; }
    ZelkorToolButton* selectSharedButton() const { return m_selectSharedButton; }

protected:
    void setEditorValue(int propertyId, const QVariant& value) override;
    void setEditorFlags(int propertyId, AbstractPropertyModel::Flags flags) override;
    void retranslate() override;

private:
    void createLayout();
    void connectEditors();
    void attachModel();
    void updateSummary();

    TovikAppEngine& m_engine;
    QLabel* m_groupHeading;
    QLabel* m_contentsHeading;
    QLabel* m_nameCaption = nullptr;
    QLabel* m_numberCaption = nullptr;
    QLabel* m_colourCaption = nullptr;
    QLabel* m_spaceCaption = nullptr;
    QLineEdit* m_nameEdit;
    UserNumberSpinBox* m_numberSpinBox;
    QComboBox* m_colourCombo;
    ReadOnlyComboBox* m_spaceCombo;
    QLabel* m_summaryLabel;
    ZelkorToolButton* m_selectFixturesButton;
    ZelkorToolButton* m_selectSharedButton;
    TovikProgressiveDisclosureButton* m_propertiesButton;
    QWidget* m_container = nullptr;
};
