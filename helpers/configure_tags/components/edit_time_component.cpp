#include "helpers/configure_tags/components/edit_time_component.h"

#include "helpers/configure_tags/components/box_layout_builder.h"

#include "zelkor_widgets/input/natural_time_edit_widget.h"

#include <QSignalBlocker>

QWidget* EditTimeComponent::createEditor()
{
    m_timeEdit = new NaturalTimeEditWidget(0, fractionDigits());
    connect(m_timeEdit, &NaturalTimeEditWidget::timeChanged, this, [this](millisecs time) {
        // An empty or unreadable text has no duration to store.
        if (time >= 0 && time != NaturalTimeEditWidget::noTime)
            commit(time);
    });
    QWidget* editor = BoxLayoutBuilder(1).addWidget(m_timeEdit, 1).addStretch(1).takeWidget();
    editor->setFocusProxy(m_timeEdit);
    return editor;
}

int EditTimeComponent::fractionDigits() const
{
    return 0;
}

QVariant EditTimeComponent::value() const
{
    return m_timeEdit ? QVariant(m_timeEdit->time()) : QVariant();
}

void EditTimeComponent::setValue(const QVariant& value)
{
    if (!m_timeEdit)
        return;
    const QSignalBlocker blocker(m_timeEdit);
    m_timeEdit->setTime(value.toInt());
}
