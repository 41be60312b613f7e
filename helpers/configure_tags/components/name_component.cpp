#include "helpers/configure_tags/components/name_component.h"

#include <QLineEdit>
#include <QSignalBlocker>

QWidget* NameComponent::createEditor()
{
    m_lineEdit = new QLineEdit;
    connect(m_lineEdit, &QLineEdit::editingFinished, this, [this] { commit(); });
    return m_lineEdit;
}

QVariant NameComponent::value() const
{
    return m_lineEdit ? QVariant(m_lineEdit->text()) : QVariant();
}

void NameComponent::setValue(const QVariant& value)
{
    if (!m_lineEdit)
        return;
    const QSignalBlocker blocker(m_lineEdit);
    m_lineEdit->setText(value.toString());
}

void NameComponent::retranslate()
{
    setLabelText(tr("Name"));
}

void NameComponent::setPlaceholderText(const QString& text)
{
    if (m_lineEdit)
        m_lineEdit->setPlaceholderText(text);
}

void NameComponent::selectAll()
{
    if (m_lineEdit)
        m_lineEdit->selectAll();
}
