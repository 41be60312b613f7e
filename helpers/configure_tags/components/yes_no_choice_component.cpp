#include "helpers/configure_tags/components/yes_no_choice_component.h"

#include "helpers/configure_tags/components/box_layout_builder.h"

#include "widgets/switch_control.h"

#include <QSignalBlocker>

QWidget* YesNoChoiceComponent::createEditor()
{
    m_switch = new SwitchControl;
    connect(m_switch, &SwitchControl::toggled, this, [this](bool on) { commit(on); });
    QWidget* editor = BoxLayoutBuilder(1).addWidget(m_switch).addStretch(0).takeWidget();
    editor->setFocusProxy(m_switch);
    return editor;
}

QVariant YesNoChoiceComponent::value() const
{
    return m_switch ? QVariant(m_switch->isChecked()) : QVariant();
}

void YesNoChoiceComponent::setValue(const QVariant& value)
{
    if (!m_switch)
        return;
    const QSignalBlocker blocker(m_switch);
    m_switch->setChecked(value.toBool());
}

void YesNoChoiceComponent::retranslate()
{
    retranslateQuestion();
}
