#include "widgets/scene/preset/time_property_editor_widget.h"

#include "programming/presets/preset_meta_types.h"
#include "programming/presets/property_values.h"

#include <QSignalBlocker>

#include <algorithm>
#include <chrono>
#include <climits>

TimePropertyEditorWidget::TimePropertyEditorWidget(PresetTemplates::AbstractEditor* editor,
                                                   const PresetTemplates::TimeProperty& description,
                                                   QWidget* parent)
    : ProxyWidget(parent), AbstractPropertyEditor(editor, description.key.kind),
      m_minimum(description.minimum), m_maximum(description.maximum)
{
    QObject::connect(inner(), &QLineEdit::editingFinished, [this] { write(); });
    refresh();
}

TimePropertyEditorWidget::~TimePropertyEditorWidget() = default;

void TimePropertyEditorWidget::refresh()
{
    const QSignalBlocker blocker(inner());
    const std::int64_t ms = PresetTemplates::millisecondsFromVariant(readValue()).value_or(0);
    inner()->setTime(millisecs(std::clamp<std::int64_t>(ms, 0, INT_MAX - 1)));
}

void TimePropertyEditorWidget::write()
{
    const std::int64_t typed = inner()->time();
    if (typed == NaturalTimeEditWidget::noTime) {
        refresh();
        return;
    }
    // A reversed range gives its minimum.
    const std::int64_t clamped = std::max(m_minimum, std::min(m_maximum, typed));
    writeValue(QVariant::fromValue(std::chrono::milliseconds(clamped)));
    if (clamped != typed)
        refresh();
}
