#include "helpers/interactions/transforms/scene_number_transform_widget.h"

#include "helpers/interactions/integration_binding_editor.h"
#include "helpers/interactions/lookup/scene_number_item_delegate.h"
#include "helpers/interactions/lookup/scene_number_proxy_model.h"

#include "models/item_model_engine_services.h"
#include "models/scene_filter_model.h"
#include "models/scene_model.h"

#include "widgets/tovik_overlay_widget.h"
#include "widgets/tovik_subtitle_label.h"

#include "zelkor_widgets/action_tool_tip.h"

#include "model/integrations/scene_number_transform_definition.h"
#include "model/object_display_names.h"

#include "zelkor_core/app/archive_object_model.h"

#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QListView>

SceneNumberTransformWidget::SceneNumberTransformWidget(TovikAppEngine& engine, QWidget* parent)
    : IntegrationTransformPropertiesWidget(parent), m_edit(new QAction(this)),
      m_clear(new QAction(this)), m_scenes(new SceneFilterModel(this)),
      m_numbers(new SceneNumberProxyModel(this)), m_subtitle(new TovikSubtitleLabel),
      m_list(new QListView),
      m_dialog(new NumberInputDialog(TovikOverlayWidget::widgetOrTopLevelWindow(this)))
{
    m_edit->setEnabled(false);
    m_clear->setEnabled(false);
    m_scenes->setSourceModel(engineSceneModel(engine));
    m_numbers->setSourceModel(m_scenes);
    m_list->setModel(m_numbers);
    m_list->setItemDelegate(new SceneNumberItemDelegate(m_list));
    m_dialog->hide();
    layOutAssignment(m_subtitle, m_edit, m_clear, m_list);
    m_list->installEventFilter(this);
    updateIcons();
    connect(m_edit, &QAction::triggered, this,
            [this] { openNumberDialog(commonNumber(), NumberInputDialog::SelectAll); });
    connect(m_clear, &QAction::triggered, this, [this] { applyNumber(QVariant()); });
    connect(m_list->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &SceneNumberTransformWidget::updateActions);
    connect(m_list, &QListView::doubleClicked, this, [this](const QModelIndex& index) {
        const QVariant number = index.data(SceneNumberProxyModel::NumberRole);
        openNumberDialog(number.isValid() ? std::optional<int>(number.toInt()) : std::nullopt,
                         NumberInputDialog::SelectAll);
    });
    connect(m_dialog, &TovikOverlayDialog::finished, this, [this](const QVariant& result) {
        if (result.isValid())
            applyNumber(result);
        m_list->setFocus(Qt::OtherFocusReason);
    });
}

void SceneNumberTransformWidget::retranslate()
{
    const QString application = QCoreApplication::applicationName();
    m_subtitle->setText(tr("Assign a number to a project scene."));
    setActionText(
        m_edit, tr("Edit"),
        tr("Modify the DALI scene number associated with the selected %1 scenes").arg(application));
    setActionText(m_clear, tr("Clear"),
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
    const QModelIndexList selected = m_list->selectionModel()->selectedIndexes();
    for (const QModelIndex& index : selected) {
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
    const QModelIndexList selected = m_list->selectionModel()->selectedIndexes();
    if (m_dialog->isVisible() || selected.isEmpty())
        return;
    if (number)
        m_dialog->setValue(*number, mode);
    else
        m_dialog->clear();
    m_dialog->setDescription(
        selected.size() == 1
            ? tr("Assign a number to %1.")
                  .arg(sceneDisplayName(
                      selected.front().data(ArchiveObjectModel::ObjectIdRole).toUInt()))
            : tr("Assign a number to the selected scenes."));
    m_dialog->show();
}

void SceneNumberTransformWidget::applyNumber(const QVariant& value)
{
    const QModelIndexList selected = m_list->selectionModel()->selectedIndexes();
    for (const QModelIndex& index : selected)
        m_numbers->setData(index, value, SceneNumberProxyModel::NumberRole);
}

bool SceneNumberTransformWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_list || event->type() != QEvent::KeyPress)
        return IntegrationTransformPropertiesWidget::eventFilter(watched, event);
    int digit = 0;
    switch (assignmentKey(static_cast<QKeyEvent*>(event), &digit)) {
    case AssignmentKey::Digit:
        openNumberDialog(digit, NumberInputDialog::CursorAtEnd);
        return true;
    case AssignmentKey::Open:
        openNumberDialog(commonNumber(), NumberInputDialog::SelectAll);
        return true;
    case AssignmentKey::Clear:
        applyNumber(QVariant());
        return true;
    case AssignmentKey::None:
        break;
    }
    return IntegrationTransformPropertiesWidget::eventFilter(watched, event);
}

void SceneNumberTransformWidget::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::StyleChange)
        updateIcons();
    IntegrationTransformPropertiesWidget::changeEvent(event);
}

void SceneNumberTransformWidget::updateIcons()
{
    setAssignmentIcons(m_edit, m_clear);
}

void SceneNumberTransformWidget::updateActions()
{
    const bool selected = m_list->selectionModel()->hasSelection();
    m_edit->setEnabled(selected);
    m_clear->setEnabled(selected);
}
