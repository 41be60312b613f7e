#include "helpers/configure_tags/components/form_component.h"

#include "commands/tovik_undo_manager.h"
#include "widgets/tovik_style.h"

#include <QApplication>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>

FormComponent::FormComponent() = default;

FormComponent::~FormComponent()
{
    if (m_warningLabel && !m_warningLabel->parent())
        delete m_warningLabel.data();
}

QWidget* FormComponent::createWidgets()
{
    m_label = new QLabel;
    m_warningLabel = new QLabel;
    m_warningLabel->hide();
    QPalette palette = m_warningLabel->palette();
    const QColor negative =
        TovikStyle::colourOf(QApplication::style(), QPalette::Active, TovikStyle::Negative);
    for (const QPalette::ColorGroup group :
         {QPalette::Active, QPalette::Disabled, QPalette::Inactive})
        palette.setBrush(group, QPalette::WindowText, QBrush(negative));
    m_warningLabel->setPalette(palette);
    m_editor = createEditor();
    return m_editor;
}

void FormComponent::addToFormLayout(QFormLayout* layout)
{
    createWidgets();
    auto* field = new QWidget;
    auto* row = new QHBoxLayout(field);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(m_editor, 1);
    row->addWidget(m_warningLabel, 2);
    layout->addRow(m_label, field);
}

void FormComponent::addToGridLayout(QGridLayout* layout)
{
    createWidgets();
    const int row = layout->rowCount();
    layout->addWidget(m_label, row, 0, Qt::AlignRight);
    layout->addWidget(m_editor, row, 1);
    layout->addWidget(m_warningLabel, row, 2);
}

void FormComponent::addToRow(QBoxLayout* layout)
{
    createWidgets();
    layout->addWidget(m_label, 0);
    layout->addWidget(m_editor, 0);
}

void FormComponent::addToColumn(QBoxLayout* layout)
{
    createWidgets();
    auto* header = new QWidget;
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(m_label, 1);
    row->addWidget(m_warningLabel, 2);
    layout->addWidget(header, 1);
    layout->addWidget(m_editor, 1);
}

QVariant FormComponent::value() const
{
    return QVariant();
}

void FormComponent::retranslate() {}

void FormComponent::setValue(const QVariant&) {}

void FormComponent::setVisible(bool visible)
{
    if (m_label)
        m_label->setVisible(visible);
    if (m_editor)
        m_editor->setVisible(visible);
}

void FormComponent::setEnabled(bool enabled)
{
    if (m_label)
        m_label->setEnabled(enabled);
    if (m_editor)
        m_editor->setEnabled(enabled);
}

void FormComponent::setWarningVisible(bool visible)
{
    if (m_warningLabel && m_warningLabel->parentWidget())
        m_warningLabel->setVisible(visible);
}

void FormComponent::setWarningText(const QString& text)
{
    if (m_warningLabel)
        m_warningLabel->setText(text);
}

void FormComponent::setLabelText(const QString& text)
{
    if (m_label)
        m_label->setText(text);
}

bool FormComponent::pushCommand(std::unique_ptr<ArchiveCommand> command)
{
    if (!m_undoManager)
        return false;
    return m_undoManager->push(command);
}
