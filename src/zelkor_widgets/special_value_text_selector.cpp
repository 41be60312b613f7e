#include "zelkor_widgets/special_value_text_selector.h"

#include <QAbstractSpinBox>
#include <QEvent>
#include <QLineEdit>

SpecialValueTextSelector::SpecialValueTextSelector(QAbstractSpinBox* spinBox)
    : QObject(spinBox), m_spinBox(spinBox)
{
    // The spin box does not hand out its line edit; it is its first line-edit child.
    for (QObject* child : spinBox->children()) {
        if (auto* lineEdit = qobject_cast<QLineEdit*>(child)) {
            m_lineEdit = lineEdit;
            lineEdit->installEventFilter(this);
            break;
        }
    }
}

bool SpecialValueTextSelector::eventFilter(QObject* watched, QEvent* event)
{
    // The type first: the line edit also sends events while it is destroyed, when it is no
    // longer a line edit to look at.
    if (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::MouseButtonRelease)
        return false;
    if (watched != m_lineEdit || !m_lineEdit->isEnabled())
        return false;
    if (m_lineEdit->text() != m_spinBox->specialValueText())
        return false;
    m_lineEdit->selectAll();
    return true;
}
