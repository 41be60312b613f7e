#include "widgets/scene/direct_colour_editor_widget.h"

#include "widgets/scene/direct_parameter_widget.h"

#include "editor/direct_colour_editor.h"

#include <QBoxLayout>

DirectColourEditorWidget::DirectColourEditorWidget(DirectColourEditor* adapter, QWidget* parent)
    : EditorCardWidget(parent), m_adapter(adapter), m_row(new QWidget),
      m_rowLayout(new QHBoxLayout(m_row))
{
    m_rowLayout->setContentsMargins(0, 0, 0, 0);
    m_rowLayout->addStretch(1);
    auto* layout = new QVBoxLayout(contentWidget());
    layout->addWidget(m_row, 0);
    connect(m_adapter, &DirectColourEditor::editableFunctionsChanged, this,
            &DirectColourEditorWidget::rebuildParameters);
    connect(m_adapter, &DirectColourEditor::valuesChanged, this,
            &DirectColourEditorWidget::refreshValues);
}

DirectColourEditorWidget::~DirectColourEditorWidget()
{
    deleteParameters();
}

void DirectColourEditorWidget::deleteParameters()
{
    for (auto& [name, fader] : m_parameters)
        delete fader;
    m_parameters.clear();
}

void DirectColourEditorWidget::rebuildParameters()
{
    deleteParameters();
    for (const DirectColourEditor::ColourFunctionEntry& entry : m_adapter->entries()) {
        auto* fader = new DirectParameterWidget(m_row);
        m_parameters[entry.name] = fader;
        fader->setChannel(entry);
        connect(fader, &DirectParameterWidget::levelChanged, this,
                [this, fader] { onLevelChanged(fader); });
        // After the faders placed so far, before the trailing stretch.
        m_rowLayout->insertWidget(m_rowLayout->count() - 1, fader);
    }
}

void DirectColourEditorWidget::refreshValues()
{
    const DirectColourEditor::ValueLookup& values = m_adapter->values();
    for (auto& [name, fader] : m_parameters) {
        const auto found = values.find(name);
        if (found != values.end())
            fader->setLevel(found->second);
        else
            fader->clearLevel();
    }
    setClearable(m_adapter->isExtendedColourActive());
}

void DirectColourEditorWidget::onLevelChanged(DirectParameterWidget* fader)
{
    m_adapter->setValue(fader->name(), fader->level());
}

void DirectColourEditorWidget::clear()
{
    m_adapter->releaseAll();
}
