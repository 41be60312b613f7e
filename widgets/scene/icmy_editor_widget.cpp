#include "widgets/scene/icmy_editor_widget.h"

#include "editor/icmy_editor.h"

#include "zelkor_widgets/colour_picker.h"

#include <QBoxLayout>
#include <QSignalBlocker>

IcmyEditorWidget::IcmyEditorWidget(IcmyEditor* adapter, QWidget* parent)
    : EditorCardWidget(parent), m_adapter(adapter), m_picker(new ColourPicker)
{
    m_picker->setObjectName(QStringLiteral("colourPicker"));
    auto* layout = new QVBoxLayout(contentWidget());
    layout->addWidget(m_picker);

    connect(m_picker, &ColourPicker::colourChanged, this, [this](const RGBData& colour) {
        m_updating = true;
        m_adapter->setColour(colour);
        m_updating = false;
    });
    connect(m_adapter, &IcmyEditor::valuesChanged, this, &IcmyEditorWidget::refreshValues);
}

void IcmyEditorWidget::clear()
{
    m_adapter->clear();
}

void IcmyEditorWidget::refreshValues()
{
    if (!m_updating) {
        const QSignalBlocker blocker(m_picker);
        m_picker->setColours(m_adapter->colours());
    }
    setClearable(!m_adapter->colours().empty());
}
