#include "property_models/panels/fixture_sampler_property_widget.h"

#include "property_models/panels/panel_editors.h"

#include "property_models/fixture_sampler_property_model.h"

#include "zelkor_widgets/input/rotation_spin_box.h"

#include <QFormLayout>
#include <QLabel>
#include <QSpinBox>

FixtureSamplerPropertyWidget::FixtureSamplerPropertyWidget(FixtureSamplerPropertyModel* model,
                                                           QWidget* parent)
    : PropertiesView(parent), m_rowsCaption(new QLabel(this)), m_columnsCaption(new QLabel(this)),
      m_angleCaption(new QLabel(this)), m_rowsSpinBox(new QSpinBox(this)),
      m_columnsSpinBox(new QSpinBox(this)), m_angleSpinBox(new RotationSpinBox(this))
{
    m_rowsSpinBox->setRange(1, 1000);
    m_columnsSpinBox->setRange(1, 1000);
    // Every change goes to the model at once and again when the edit ends.
    for (const auto& [box, id] : {std::pair{m_rowsSpinBox, 0}, std::pair{m_columnsSpinBox, 1}}) {
        QSpinBox* spin = box;
        const int property = id;
        connect(spin, QOverload<int>::of(&QSpinBox::valueChanged), this,
                [this, property](int value) { setPropertyValue(property, value); });
        connect(spin, &QSpinBox::editingFinished, this,
                [this, spin, property] { setPropertyValue(property, spin->value()); });
    }
    connect(m_angleSpinBox, QOverload<int>::of(&QSpinBox::valueChanged), this,
            [this](int value) { setPropertyValue(2, value); });

    auto* layout = new QFormLayout(this);
    layout->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    layout->setFieldGrowthPolicy(QFormLayout::ExpandingFieldsGrow);
    layout->addRow(m_rowsCaption, m_rowsSpinBox);
    layout->addRow(m_columnsCaption, m_columnsSpinBox);
    layout->addRow(m_angleCaption, m_angleSpinBox);
    setTabOrder(m_rowsSpinBox, m_columnsSpinBox);
    setTabOrder(m_columnsSpinBox, m_angleSpinBox);

    setModel(model);
    if (AbstractPropertyModel* attached = this->model()) {
        for (const int id : {0, 1})
            if (QAction* action = attached->action(id))
                addAction(action, false);
        if (QAction* bestFit = attached->action(2))
            addAction(bestFit, true);
    }
}

FixtureSamplerPropertyWidget::~FixtureSamplerPropertyWidget() = default;

void FixtureSamplerPropertyWidget::setEditorValue(int propertyId, const QVariant& value)
{
    switch (propertyId) {
    case 0:
        setIntValue(m_rowsSpinBox, PanelEditors::finiteNumber(value));
        break;
    case 1:
        setIntValue(m_columnsSpinBox, PanelEditors::finiteNumber(value));
        break;
    case 2:
        setOptionalIntValue(m_angleSpinBox, PanelEditors::finiteNumber(value));
        break;
    default:
        break;
    }
}

void FixtureSamplerPropertyWidget::setEditorFlags(int, AbstractPropertyModel::Flags)
{
    // The three editors are always shown and enabled.
}

void FixtureSamplerPropertyWidget::retranslate()
{
    m_angleCaption->setText(tr("Angle"));
    m_columnsCaption->setText(tr("Columns"));
    m_rowsCaption->setText(tr("Rows"));
}
