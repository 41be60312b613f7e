#include "helpers/configure_tags/components/occupancy_timeout_component.h"

#include "commands/set_property_command.h"

#include "model/tag_set.h"

#include <QSignalBlocker>
#include <QSpinBox>

#include <chrono>

QWidget* OccupancyTimeoutComponent::createEditor()
{
    m_spinBox = new QSpinBox;
    m_spinBox->setRange(1, 60);
    connect(m_spinBox, QOverload<int>::of(&QSpinBox::valueChanged), this,
            [this](int minutes) { commit(minutes); });
    return m_spinBox;
}

QVariant OccupancyTimeoutComponent::value() const
{
    return m_spinBox ? QVariant(unsigned(m_spinBox->value())) : QVariant();
}

void OccupancyTimeoutComponent::setValue(const QVariant& value)
{
    if (!m_spinBox)
        return;
    const QSignalBlocker blocker(m_spinBox);
    m_spinBox->setValue(value.toInt());
}

void OccupancyTimeoutComponent::retranslate()
{
    setLabelText(tr("Switch to unoccupied after how many minutes of inactivity?"));
    if (m_spinBox)
        m_spinBox->setSuffix(tr("mins"));
}

void OccupancyTimeoutComponent::commit(int minutes)
{
    if (objectId() < 0)
        return;
    pushCommand(
        std::make_unique<SetPropertyCommand<TagSet, std::chrono::seconds, std::chrono::seconds>>(
            objectId(), std::chrono::minutes(minutes), &TagSet::getTimeout,
            tr("Set occupancy timeout"), &TagSet::setTimeout, true));
}
