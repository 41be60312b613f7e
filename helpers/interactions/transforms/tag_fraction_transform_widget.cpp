#include "helpers/interactions/transforms/tag_fraction_transform_widget.h"

#include "helpers/interactions/integration_binding_editor.h"
#include "helpers/interactions/lookup/fraction_input_dialog.h"
#include "helpers/interactions/lookup/tag_fraction_item_delegate.h"
#include "helpers/interactions/lookup/tag_fraction_proxy_model.h"

#include "models/tags/engine_tag_model.h"
#include "models/tags/tag_model.h"
#include "models/tags/tag_sort_filter_model.h"

#include "widgets/tovik_subtitle_label.h"

#include "zelkor_widgets/action_tool_tip.h"

#include "model/integrations/tag_fraction_transform_definition.h"
#include "model/object_display_names.h"

#include <QLineEdit>
#include <QListView>

TagFractionTransformWidget::TagFractionTransformWidget(TovikAppEngine& engine, QWidget* parent)
    : AssignmentTransformWidget(parent), m_tags(new TagSortFilterModel(this)),
      m_levels(new TagFractionProxyModel(this)),
      m_dialog(new FractionInputDialog(TovikOverlayWidget::widgetOrTopLevelWindow(this)))
{
    m_tags->setTagModel(engineTagModel(engine));
    m_levels->setSourceModel(m_tags);
    setUp(m_levels, new TagFractionItemDelegate(this), m_dialog);
}

void TagFractionTransformWidget::retranslate()
{
    subtitle()->setText(tr("Assign levels to the tags."));
    setActionText(editAction(), tr("Edit"),
                  tr("Modify the intensity level associated with the selected tags"));
    setActionText(clearAction(), tr("Clear"),
                  tr("Remove intensity level assignment from selected tags"));
}

void TagFractionTransformWidget::loadFromEditor(IntegrationBindingEditor& editor)
{
    m_levels->setDefinition(
        std::dynamic_pointer_cast<TagFractionTransformDefinition>(editor.workingTransform()));
    // The set's tags in the sort model's order; without a set, the top level.
    const IntegrationPropertyKey& source = editor.binding().source();
    list()->setRootIndex(source.arrayId == 46
                             ? m_levels->mapFromSource(m_tags->indexForTagSet(int(source.objectId)))
                             : QModelIndex());
    updateActions();
}

std::optional<double> TagFractionTransformWidget::commonLevel() const
{
    std::optional<double> common;
    for (const QModelIndex& index : selectedRows()) {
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
    if (!mayOpen(m_dialog))
        return;
    if (level)
        m_dialog->setValue(*level, mode);
    else
        m_dialog->clear();
    const QModelIndexList selected = selectedRows();
    m_dialog->setDescription(
        selected.size() == 1
            ? tr("Assign a level to %1.")
                  .arg(tagDisplayName(selected.front().data(TagModel::ObjectIdRole).toUInt()))
            : tr("Assign a level to the selected tags."));
    m_dialog->show();
}

void TagFractionTransformWidget::applyLevel(const QVariant& value)
{
    applyToSelection(value, TagFractionProxyModel::LevelRole);
}

void TagFractionTransformWidget::openForSelection()
{
    openLevelDialog(commonLevel(), NumberInputDialog::SelectAll);
}

void TagFractionTransformWidget::openForRow(const QModelIndex& index)
{
    const QVariant level = index.data(TagFractionProxyModel::LevelRole);
    openLevelDialog(level.isValid() ? std::optional<double>(level.toDouble()) : std::nullopt,
                    NumberInputDialog::SelectAll);
}

void TagFractionTransformWidget::openForDigit(int digit)
{
    if (!mayOpen(m_dialog))
        return;
    openLevelDialog(digit / 100.0, NumberInputDialog::CursorAtEnd);
    // The field reads the digit as typed ("2%", not "2.00%") with the cursor after it, so that
    // further digits extend the percentage ("25%") rather than being refused after the decimals.
    FractionInputDialog::PercentSpinBox* box = m_dialog->spinBox();
    box->lineEdit()->setText(QString::number(digit) + box->suffix());
    box->lineEdit()->setCursorPosition(1);
}
