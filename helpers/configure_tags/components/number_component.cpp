#include "helpers/configure_tags/components/number_component.h"

#include "helpers/configure_tags/components/box_layout_builder.h"

#include "widgets/user_number_spin_box.h"

#include <QSignalBlocker>

QWidget* NumberComponent::createEditor()
{
    m_spinBox = new UserNumberSpinBox;
    m_spinBox->setRange(1, 99999);
    connect(m_spinBox, &QSpinBox::editingFinished, this, [this] { commit(); });
    QWidget* editor = BoxLayoutBuilder(1).addWidget(m_spinBox).addStretch(0).takeWidget();
    editor->setFocusProxy(m_spinBox);
    return editor;
}

QVariant NumberComponent::value() const
{
    return m_spinBox ? QVariant(unsigned(m_spinBox->value())) : QVariant();
}

void NumberComponent::setValue(const QVariant& value)
{
    if (!m_spinBox)
        return;
    const QSignalBlocker blocker(m_spinBox);
    const int number = value.toInt();
    m_spinBox->ownNumber = number;
    m_spinBox->setValue(number);
}

void NumberComponent::retranslate()
{
    setLabelText(tr("Number"));
}

void NumberComponent::setNumberKind(int arrayId)
{
    if (m_spinBox)
        m_spinBox->objectKind = arrayId;
}

void NumberComponent::setNumberScope(int id)
{
    if (m_spinBox)
        m_spinBox->scope = id;
}

void NumberComponent::clearNumber()
{
    if (!m_spinBox)
        return;
    const QSignalBlocker blocker(m_spinBox);
    m_spinBox->clear();
    m_spinBox->clearObjectKind();
}
