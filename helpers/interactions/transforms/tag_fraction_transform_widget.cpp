#include "helpers/interactions/transforms/tag_fraction_transform_widget.h"

#include "helpers/interactions/integration_binding_editor.h"
#include "helpers/interactions/lookup/fraction_input_dialog.h"
#include "helpers/interactions/lookup/tag_fraction_item_delegate.h"
#include "helpers/interactions/lookup/tag_fraction_proxy_model.h"

#include "models/tags/engine_tag_model.h"
#include "models/tags/tag_model.h"
#include "models/tags/tag_sort_filter_model.h"

#include "widgets/tovik_overlay_widget.h"
#include "widgets/tovik_subtitle_label.h"

#include "zelkor_widgets/action_tool_tip.h"

#include "model/integrations/tag_fraction_transform_definition.h"
#include "model/object_display_names.h"

#include <QAction>
#include <QEvent>
#include <QKeyEvent>
#include <QListView>

TagFractionTransformWidget::TagFractionTransformWidget(TovikAppEngine& engine, QWidget* parent)
    : IntegrationTransformPropertiesWidget(parent), m_edit(new QAction(this)),
      m_clear(new QAction(this)), m_tags(new TagSortFilterModel(this)),
      m_levels(new TagFractionProxyModel(this)), m_subtitle(new TovikSubtitleLabel),
      m_list(new QListView),
      m_dialog(new FractionInputDialog(TovikOverlayWidget::widgetOrTopLevelWindow(this)))
{
    m_edit->setEnabled(false);
    m_clear->setEnabled(false);
    m_tags->setTagModel(engineTagModel(engine));
    m_levels->setSourceModel(m_tags);
    m_list->setModel(m_levels);
    m_list->setItemDelegate(new TagFractionItemDelegate(m_list));
    m_dialog->hide();
    layOutAssignment(m_subtitle, m_edit, m_clear, m_list);
    m_list->installEventFilter(this);
    updateIcons();
    connect(m_edit, &QAction::triggered, this,
            [this] { openLevelDialog(commonLevel(), NumberInputDialog::SelectAll); });
    connect(m_clear, &QAction::triggered, this, [this] { applyLevel(QVariant()); });
    connect(m_list->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &TagFractionTransformWidget::updateActions);
    connect(m_list, &QListView::doubleClicked, this, [this](const QModelIndex& index) {
        const QVariant level = index.data(TagFractionProxyModel::LevelRole);
        openLevelDialog(level.isValid() ? std::optional<double>(level.toDouble()) : std::nullopt,
                        NumberInputDialog::SelectAll);
    });
    connect(m_dialog, &TovikOverlayDialog::finished, this, [this](const QVariant& result) {
        if (result.isValid())
            applyLevel(result);
        m_list->setFocus(Qt::OtherFocusReason);
    });
}

void TagFractionTransformWidget::retranslate()
{
    m_subtitle->setText(tr("Assign levels to the tags."));
    setActionText(m_edit, tr("Edit"),
                  tr("Modify the intensity level associated with the selected tags"));
    setActionText(m_clear, tr("Clear"), tr("Remove intensity level assignment from selected tags"));
}

void TagFractionTransformWidget::loadFromEditor(IntegrationBindingEditor& editor)
{
    m_levels->setDefinition(
        std::dynamic_pointer_cast<TagFractionTransformDefinition>(editor.workingTransform()));
    // The set's tags in the sort model's order; without a set, the top level.
    const IntegrationPropertyKey& source = editor.binding().source();
    m_list->setRootIndex(source.arrayId == 46
                             ? m_levels->mapFromSource(m_tags->indexForTagSet(int(source.objectId)))
                             : QModelIndex());
    updateActions();
}

std::optional<double> TagFractionTransformWidget::commonLevel() const
{
    std::optional<double> common;
    const QModelIndexList selected = m_list->selectionModel()->selectedIndexes();
    for (const QModelIndex& index : selected) {
        const QVariant level = index.data(TagFractionProxyModel::LevelRole);
        if (!level.isValid() || (common && *common != level.toDouble()))
            return std::nullopt;
        common = level.toDouble();
    }
    return common;
}

void TagFractionTransformWidget::openLevelDialog(std::optional<double> level,
                                                 NumberInputDialog::CursorMode mode)
{
    const QModelIndexList selected = m_list->selectionModel()->selectedIndexes();
    if (m_dialog->isVisible() || selected.isEmpty())
        return;
    if (level)
        m_dialog->setValue(*level, mode);
    else
        m_dialog->clear();
    m_dialog->setDescription(
        selected.size() == 1
            ? tr("Assign a level to %1.")
                  .arg(tagDisplayName(selected.front().data(TagModel::ObjectIdRole).toUInt()))
            : tr("Assign a level to the selected tags."));
    m_dialog->show();
}

void TagFractionTransformWidget::applyLevel(const QVariant& value)
{
    const QModelIndexList selected = m_list->selectionModel()->selectedIndexes();
    for (const QModelIndex& index : selected)
        m_levels->setData(index, value, TagFractionProxyModel::LevelRole);
}

bool TagFractionTransformWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_list || event->type() != QEvent::KeyPress)
        return IntegrationTransformPropertiesWidget::eventFilter(watched, event);
    int digit = 0;
    switch (assignmentKey(static_cast<QKeyEvent*>(event), &digit)) {
    case AssignmentKey::Digit:
        openLevelDialog(digit / 100.0, NumberInputDialog::CursorAtEnd);
        return true;
    case AssignmentKey::Open:
        openLevelDialog(commonLevel(), NumberInputDialog::SelectAll);
        return true;
    case AssignmentKey::Clear:
        applyLevel(QVariant());
        return true;
    case AssignmentKey::None:
        break;
    }
    return IntegrationTransformPropertiesWidget::eventFilter(watched, event);
}

void TagFractionTransformWidget::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::StyleChange)
        updateIcons();
    IntegrationTransformPropertiesWidget::changeEvent(event);
}

void TagFractionTransformWidget::updateIcons()
{
    setAssignmentIcons(m_edit, m_clear);
}

void TagFractionTransformWidget::updateActions()
{
    const bool selected = m_list->selectionModel()->hasSelection();
    m_edit->setEnabled(selected);
    m_clear->setEnabled(selected);
}
