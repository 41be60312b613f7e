#include "helpers/interactions/transforms/integration_transform_properties_widget.h"

#include "zelkor_widgets/input/segmented_control.h"

#include <QDoubleSpinBox>
#include <QSignalBlocker>

IntegrationTransformPropertiesWidget::IntegrationTransformPropertiesWidget(QWidget* parent)
    : TranslatableWidget<QWidget, Ui::NoForm>(parent)
{
}

QDoubleSpinBox* IntegrationTransformPropertiesWidget::createPercentSpinBox(double minimumPercent,
                                                                           double maximumPercent)
{
    auto* box = new QDoubleSpinBox;
    box->setRange(minimumPercent, maximumPercent);
    box->setDecimals(2);
    box->setSingleStep(1);
    box->setSuffix(QStringLiteral("%"));
    return box;
}

void IntegrationTransformPropertiesWidget::showFraction(QDoubleSpinBox* box, double fraction)
{
    const QSignalBlocker blocker(box);
    box->setValue(fraction * 100);
}

void IntegrationTransformPropertiesWidget::selectSegment(SegmentedControl* segments,
                                                         const QVariant& value)
{
    const QSignalBlocker blocker(segments);
    segments->setCurrentIndex(segments->findData(value));
}
