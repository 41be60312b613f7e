// The fixture page editor beside the space and group tree: the five fixture page templates of
// the selected owners, each with an Off/On switch and its two option boxes, bound to the fixture
// page property model (a template's id is its type, an option's the type plus the flag times
// 65536). It holds no values: it shows the model's and sends every edit to it at once.
#pragma once

#include "model/interface/touch_types.h"

#include "zelkor_widgets/abstract_property_widget.h"
#include "zelkor_widgets/translatable_widget.h"

#include <map>

class FixturePagePropertyModel;
class QCheckBox;
class QLabel;
class SemiScrollArea;
class TovikSegmentedControl;

class FixturePagePropertyWidget : public TranslatableWidget<AbstractPropertyWidget, Ui::NoForm>
{
    Q_OBJECT
public:
    struct Row
    {
        QLabel* title = nullptr;
        QLabel* description = nullptr;
        TovikSegmentedControl* switchControl = nullptr;
        QWidget* options = nullptr;
        std::map<Touch::PageTemplateOption, QCheckBox*> checks;
    };

    explicit FixturePagePropertyWidget(FixturePagePropertyModel* model, QWidget* parent = nullptr);

    const std::map<Touch::PageTemplateType, Row>& rows() const { return m_rows; }
    QLabel* spaceHeading() const { return m_spaceHeading; }
    QLabel* overrideHeading() const { return m_overrideHeading; }

    void retranslate() override;

protected:
    void setEditorValue(int propertyId, const QVariant& value) override;
    void setEditorFlags(int propertyId, AbstractPropertyModel::Flags flags) override;

private:
    void addRow(Touch::PageTemplateType type, QWidget* parent);
    // The row of the id's type and, for an option id, its check box.
    Row* rowOf(int propertyId, QCheckBox** check);

    std::map<Touch::PageTemplateType, Row> m_rows;
    QLabel* m_spaceHeading;
    QLabel* m_spaceDescription;
    QLabel* m_overrideHeading;
    QLabel* m_overrideDescription;
    SemiScrollArea* m_scrollArea;
};
