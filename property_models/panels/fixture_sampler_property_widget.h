// The context panel's page of the fixture sampler while its canvas editor runs: the rows,
// columns and angle of the pixel grid, with the editor's Commit and Cancel and the model's
// Best fit. Built once with the properties panel over the engine's sampler model.
#pragma once

#include "zelkor_widgets/abstract_property_widget.h"
#include "zelkor_widgets/properties_view.h"
#include "zelkor_widgets/translatable_widget.h"

class FixtureSamplerPropertyModel;
class QLabel;
class QSpinBox;
class RotationSpinBox;

class FixtureSamplerPropertyWidget
    : public PropertiesView<TranslatableWidget<AbstractPropertyWidget, Ui::NoForm>>
{
    Q_OBJECT
public:
    explicit FixtureSamplerPropertyWidget(FixtureSamplerPropertyModel* model,
                                          QWidget* parent = nullptr);
    ~FixtureSamplerPropertyWidget() override;

    QSpinBox* rowsSpinBox() const { return m_rowsSpinBox; }
    QSpinBox* columnsSpinBox() const { return m_columnsSpinBox; }
    RotationSpinBox* angleSpinBox() const { return m_angleSpinBox; }

protected:
    void setEditorValue(int propertyId, const QVariant& value) override;
    void setEditorFlags(int propertyId, AbstractPropertyModel::Flags flags) override;
    void retranslate() override;

private:
    QLabel* m_rowsCaption;
    QLabel* m_columnsCaption;
    QLabel* m_angleCaption;
    QSpinBox* m_rowsSpinBox;
    QSpinBox* m_columnsSpinBox;
    RotationSpinBox* m_angleSpinBox;
};
