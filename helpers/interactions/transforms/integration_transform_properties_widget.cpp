#include "helpers/interactions/transforms/integration_transform_properties_widget.h"

#include "widgets/util/helper/helper_page.h"

#include "zelkor_widgets/input/segmented_control.h"

#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QSignalBlocker>
#include <QVBoxLayout>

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

void IntegrationTransformPropertiesWidget::layOutLookup(QWidget* subtitle, QWidget* cards,
                                                        QWidget* slotList)
{
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(subtitle, 0, 0, 1, 2);
    layout->addWidget(cards, 1, 0);
    layout->addWidget(slotList, 1, 1);
    layout->setRowStretch(1, 1);
    setFocusProxy(cards);
}

void IntegrationTransformPropertiesWidget::addOrderSegments(SegmentedControl* order)
{
    order->addItem(QString(), 0);
    order->addItem(QString(), 1);
}

void IntegrationTransformPropertiesWidget::layOutAdvance(QWidget* orderQuestion, QWidget* order,
                                                         QWidget* contentQuestion, QWidget* content,
                                                         QWidget* subset)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(orderQuestion);
    layout->addWidget(order, 0, Qt::AlignLeft);
    layout->addSpacerItem(createHelperSpacer());
    layout->addWidget(contentQuestion);
    layout->addWidget(content, 0, Qt::AlignLeft);
    layout->addSpacerItem(createHelperSpacer());
    layout->addWidget(subset, 1);
    layout->addStretch(0);
    setFocusProxy(order);
}

void IntegrationTransformPropertiesWidget::addPairSegments(SegmentedControl* segments)
{
    segments->insertItem(0, QString());
    segments->insertItem(1, QString());
}

void IntegrationTransformPropertiesWidget::layOutPair(QWidget* const questions[2],
                                                      QWidget* const segments[2],
                                                      QWidget* const values[2])
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    for (int state = 0; state < 2; ++state) {
        if (state == 1)
            layout->addSpacerItem(createHelperSpacer());
        layout->addWidget(questions[state]);
        auto* row = new QHBoxLayout;
        row->setContentsMargins(0, 0, 0, 0);
        row->addWidget(segments[state]);
        row->addWidget(values[state]);
        row->addStretch(1);
        layout->addLayout(row);
    }
    layout->addStretch(1);
    setFocusProxy(segments[0]);
}
