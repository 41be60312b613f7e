#include "widgets/scene/timeline/timeline_element_time_widget.h"

#include "widgets/scene/scene_editor.h"

#include "property_models/timeline_element_time_model.h"

#include "zelkor_widgets/enum_combo.h"
#include "zelkor_widgets/input/natural_time_edit_widget.h"

#include "archive/name_tables.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>

#include <climits>

namespace {

QString skewTypeText(SkewType type)
{
    return Archive::skewTypeName(int(type));
}

QString skewDirectionText(SkewDirection direction)
{
    return Archive::skewDirectionName(int(direction));
}

} // namespace

TimelineElementTimeWidget::TimelineElementTimeWidget(SceneEditor& sceneEditor, QWidget* parent)
    : TranslatableWidget(parent), m_skewType(new QComboBox), m_skewDirection(new QComboBox)
{
    TimelineElementTimeModel::registerMetaTypes();
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    for (int key = 0; key < rowCount; ++key) {
        auto* label = new QLabel;
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_labels[std::size_t(key)] = label;
        grid->addWidget(label, key, 0);
        if (key < timeRowCount) {
            auto* edit = new NaturalTimeEditWidget;
            m_timeEdits[std::size_t(key)] = edit;
            connect(edit, &QLineEdit::editingFinished, this, [this, key, edit] {
                if (edit->time() != NaturalTimeEditWidget::noTime)
                    write(key, QVariant(int(edit->time())));
            });
        }
        grid->addWidget(editor(key), key, 1);
    }
    grid->setRowStretch(rowCount, 1);
    bindings.push_back(std::make_unique<EnumCombo<SkewType, 7>>(m_skewType, &skewTypeText));
    bindings.push_back(
        std::make_unique<EnumCombo<SkewDirection, 5>>(m_skewDirection, &skewDirectionText));
    for (const auto& [combo, key] :
         {std::pair<QComboBox*, int>{m_skewType, TimelineElementTimeModel::SkewTypeId},
          {m_skewDirection, TimelineElementTimeModel::SkewDirectionId}}) {
        QComboBox* box = combo;
        const int property = key;
        connect(box, qOverload<int>(&QComboBox::currentIndexChanged), this,
                [this, box, property](int index) {
                    write(property, box->itemData(index, Qt::UserRole));
                });
    }
    setModel(&sceneEditor.elementEditor().getTimeModel());
}

TimelineElementTimeWidget::~TimelineElementTimeWidget() = default;

QWidget* TimelineElementTimeWidget::editor(int key) const
{
    if (key >= 0 && key < timeRowCount)
        return m_timeEdits[std::size_t(key)];
    if (key == TimelineElementTimeModel::SkewTypeId)
        return m_skewType;
    if (key == TimelineElementTimeModel::SkewDirectionId)
        return m_skewDirection;
    return nullptr;
}

void TimelineElementTimeWidget::write(int key, const QVariant& value)
{
    if (!setPropertyValue(key, value))
        refreshProperty(key);
}

void TimelineElementTimeWidget::setEditorValue(int propertyId, const QVariant& value)
{
    if (propertyId >= 0 && propertyId < timeRowCount)
        setTimeValue(m_timeEdits[std::size_t(propertyId)], value);
    else if (QWidget* combo = editor(propertyId))
        setComboValue(static_cast<QComboBox*>(combo), value, Qt::UserRole);
}

void TimelineElementTimeWidget::setEditorFlags(int propertyId, AbstractPropertyModel::Flags flags)
{
    QWidget* widget = editor(propertyId);
    if (!widget)
        return;
    const bool shown = flags.testFlag(AbstractPropertyModel::Visible);
    widget->setVisible(shown);
    m_labels[std::size_t(propertyId)]->setVisible(shown);
}

void TimelineElementTimeWidget::retranslate()
{
    const char* const texts[rowCount] = {QT_TR_NOOP("Start"),         QT_TR_NOOP("End"),
                                         QT_TR_NOOP("Length"),        QT_TR_NOOP("Fade"),
                                         QT_TR_NOOP("Release"),       QT_TR_NOOP("Skew type"),
                                         QT_TR_NOOP("Skew direction")};
    for (int key = 0; key < rowCount; ++key)
        m_labels[std::size_t(key)]->setText(tr(texts[key]));
}
