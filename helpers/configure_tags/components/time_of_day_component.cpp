#include "helpers/configure_tags/components/time_of_day_component.h"

#include "helpers/configure_tags/components/box_layout_builder.h"

#include "commands/set_tag_set_update_time_command.h"

#include <QSignalBlocker>
#include <QTimeEdit>

QWidget* TimeOfDayComponent::createEditor()
{
    m_timeEdit = new QTimeEdit;
    connect(m_timeEdit, &QTimeEdit::timeChanged, this, [this](const QTime& time) { commit(time); });
    return BoxLayoutBuilder(1).addWidget(m_timeEdit, 1).addStretch(1).takeWidget();
}

QVariant TimeOfDayComponent::value() const
{
    return m_timeEdit ? QVariant(m_timeEdit->time()) : QVariant();
}

void TimeOfDayComponent::setValue(const QVariant& value)
{
    if (!m_timeEdit)
        return;
    const QSignalBlocker blocker(m_timeEdit);
    m_timeEdit->setTime(value.toTime());
}

void TimeOfDayComponent::retranslate()
{
    setLabelText(tr("Time of day to update the current tag"));
}

void TimeOfDayComponent::commit(const QTime& time)
{
    if (objectId() < 0 || !time.isValid())
        return;
    pushCommand(std::make_unique<SetTagSetUpdateTimeCommand>(std::uint32_t(objectId()), time));
}
