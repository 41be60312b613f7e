#include "helpers/configure_tags/components/description_component.h"

#include "commands/set_property_command.h"

#include "model/custom_tag_set.h"

#include "zelkor_widgets/shrink_wrapped_text_edit.h"

#include <QEvent>
#include <QSignalBlocker>

QWidget* DescriptionComponent::createEditor()
{
    m_textEdit = new ShrinkWrappedTextEdit;
    m_textEdit->setMinimumLines(1);
    m_textEdit->setMaximumLines(5);
    m_textEdit->setAcceptRichText(false);
    m_textEdit->setTabChangesFocus(true);
    m_textEdit->installEventFilter(this);
    return m_textEdit;
}

QVariant DescriptionComponent::value() const
{
    return m_textEdit ? QVariant(m_textEdit->toPlainText()) : QVariant();
}

void DescriptionComponent::setValue(const QVariant& value)
{
    if (!m_textEdit)
        return;
    const QSignalBlocker blocker(m_textEdit);
    m_textEdit->setPlainText(value.toString());
}

void DescriptionComponent::retranslate()
{
    setLabelText(tr("Description"));
    if (m_textEdit)
        m_textEdit->setPlaceholderText(tr("Enter description"));
}

bool DescriptionComponent::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_textEdit && event->type() == QEvent::FocusOut)
        commit();
    return FormComponent::eventFilter(watched, event);
}

// The command itself drops an unchanged text.
void DescriptionComponent::commit()
{
    if (objectId() < 0)
        return;
    pushCommand(std::make_unique<SetPropertyCommand<CustomTagSet, QString, const QString&>>(
        objectId(), value().toString(), &CustomTagSet::getDescription, tr("Set tag description"),
        &CustomTagSet::setDescription, true));
}
