// The properties page while the fixture order editor runs: the name and number of the selected
// fixture and its effect order, which the editor sets for the whole selection, with the editor's
// Commit and Cancel in the tool bar. It follows the fixture property model's signals itself.
#pragma once

#include "zelkor_widgets/abstract_property_model.h"
#include "zelkor_widgets/properties_view.h"
#include "zelkor_widgets/translatable_widget.h"

#include <QPointer>
#include <QWidget>

class FixtureOrderEditor;
class QLabel;
class QSpinBox;

class FixtureOrderWidget : public PropertiesView<TranslatableWidget<QWidget, Ui::NoForm>>
{
    Q_OBJECT
public:
    FixtureOrderWidget(FixtureOrderEditor* editor, AbstractPropertyModel* fixtureModel,
                       QWidget* parent = nullptr);
    ~FixtureOrderWidget() override;

    QLabel* nameLabel() const { return m_nameLabel; }
    QLabel* numberLabel() const { return m_numberLabel; }
    QSpinBox* effectOrderSpinBox() const { return m_effectOrderSpinBox; }

protected:
    void retranslate() override;

private:
    void onValueChanged(int propertyId, const QVariant& value);
    void onFlagsChanged(int propertyId, AbstractPropertyModel::Flags flags);

    FixtureOrderEditor* m_editor;
    QLabel* m_nameCaption;
    QLabel* m_nameLabel;
    QLabel* m_numberCaption;
    QLabel* m_numberLabel;
    QLabel* m_effectOrderCaption;
    QSpinBox* m_effectOrderSpinBox;
    QPointer<AbstractPropertyModel> m_fixtureModel;
    // The box shows no common order and the user has typed none over it.
    bool m_orderUntyped = false;
};
