#include "helpers/interactions/transforms/scene_number_transform_widget.h"

#include "helpers/interactions/integration_binding_editor.h"
#include "helpers/interactions/lookup/scene_number_item_delegate.h"
#include "helpers/interactions/lookup/scene_number_proxy_model.h"

#include "models/item_model_engine_services.h"
#include "models/scene_filter_model.h"
#include "models/scene_model.h"

#include "widgets/tovik_subtitle_label.h"

#include "zelkor_widgets/action_tool_tip.h"

#include "model/integrations/scene_number_transform_definition.h"
#include "model/object_display_names.h"

#include "zelkor_core/app/archive_object_model.h"

#include <QCoreApplication>

SceneNumberTransformWidget::SceneNumberTransformWidget(TovikAppEngine& engine, QWidget* parent)
    : AssignmentTransformWidget(parent), m_scenes(new SceneFilterModel(this)),
      m_numbers(new SceneNumberProxyModel(this)),
      m_dialog(new NumberInputDialog(TovikOverlayWidget::widgetOrTopLevelWindow(this)))
{
    m_scenes->setSourceModel(engineSceneModel(engine));
    m_numbers->setSourceModel(m_scenes);
    setUp(m_numbers, new SceneNumberItemDelegate(this), m_dialog);
}

void SceneNumberTransformWidget::retranslate()
{
    const QString application = QCoreApplication::applicationName();
    subtitle()->setText(tr("Assign a number to a project scene."));
    setActionText(
        editAction(), tr("Edit"),
        tr("Modify the DALI scene number associated with the selected %1 scenes").arg(application));
    setActionText(clearAction(), tr("Clear"),
                  tr("Remove DALI scene assignment from selected %1 scenes").arg(application));
}

void SceneNumberTransformWidget::loadFromEditor(IntegrationBindingEditor& editor)
{
    const IntegrationPropertyKey& source = editor.binding().source();
    m_scenes->setSpaceFilter(source.arrayId == 45 ? std::int32_t(source.objectId) : -1);
    auto definition =
        std::dynamic_pointer_cast<SceneNumberTransformDefinition>(editor.workingTransform());
    m_numbers->setDefinition(definition);
    if (definition)
        m_dialog->setRange(definition->minimum(), definition->maximum());
    updateActions();
}

std::optional<int> SceneNumberTransformWidget::commonNumber() const
{
    std::optional<int> common;
    for (const QModelIndex& index : selectedRows()) {
        const QVariant number = index.data(SceneNumberProxyModel::NumberRole);
        if (!number.isValid() || (common && *common != number.toInt()))
            return std::nullopt;
        common = number.toInt();
    }
    return common;
}

void SceneNumberTransformWidget::openNumberDialog(std::optional<int> number,
                                                  NumberInputDialog::CursorMode mode)
{
    if (!mayOpen(m_dialog))
        return;
    if (number)
        m_dialog->setValue(*number, mode);
    else
        m_dialog->clear();
    const QModelIndexList selected = selectedRows();
    m_dialog->setDescription(
        selected.size() == 1
            ? tr("Assign a number to %1.")
                  .arg(sceneListName(
                      selected.front().data(ArchiveObjectModel::ObjectIdRole).toUInt()))
            : tr("Assign a number to the selected scenes."));
    m_dialog->show();
}

void SceneNumberTransformWidget::applyNumber(const QVariant& value)
{
    applyToSelection(value, SceneNumberProxyModel::NumberRole);
}

void SceneNumberTransformWidget::openForSelection()
{
    openNumberDialog(commonNumber(), NumberInputDialog::SelectAll);
}

void SceneNumberTransformWidget::openForRow(const QModelIndex& index)
{
    const QVariant number = index.data(SceneNumberProxyModel::NumberRole);
    openNumberDialog(number.isValid() ? std::optional<int>(number.toInt()) : std::nullopt,
                     NumberInputDialog::SelectAll);
}

void SceneNumberTransformWidget::openForDigit(int digit)
{
    openNumberDialog(digit, NumberInputDialog::CursorAtEnd);
}
