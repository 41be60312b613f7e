#include "helpers/interactions/integration_bindings_list_page.h"

#include "helpers/interactions/integration_binding_editor.h"
#include "helpers/interactions/integration_binding_item_delegate.h"

#include "models/integration_bindings.h"
#include "models/item_model_engine_services.h"

#include "widgets/object_view_widget.h"
#include "widgets/tovik_title_label.h"
#include "widgets/util/helper/helper_menu_page_entry.h"
#include "widgets/util/integration_description_texts.h"

#include "zelkor_widgets/action_tool_tip.h"

#include "commands/delete_integration_bindings_command.h"
#include "commands/tovik_undo_manager.h"
#include "commands/undo_engine_services.h"

#include "appengine/tovik_app_engine.h"

#include "model/integrations/integration_binding.h"

#include "archive/object_access.h"

#include <QAbstractItemView>
#include <QAction>
#include <QItemSelectionModel>
#include <QSortFilterProxyModel>
#include <QVBoxLayout>

namespace {

constexpr Archive::ArrayId interactionArray = 53;
constexpr int interactionIdRole = Qt::UserRole + 1;

std::uint32_t interactionIdOf(const QModelIndex& index)
{
    bool ok = false;
    const uint id = index.data(interactionIdRole).toUInt(&ok);
    return ok ? id : 0;
}

} // namespace

IntegrationBindingsListPage::IntegrationBindingsListPage(QWidget* helper, TovikAppEngine& engine,
                                                         IntegrationBindingEditor* editor)
    : HelperPage(helper), m_engine(engine), m_editor(editor),
      m_proxy(new QSortFilterProxyModel(this)), m_title(new TovikTitleLabel(this)),
      m_view(ObjectViewWidget::createListView(this, this)),
      m_selectedIds(Archive::arrayIdLimit(interactionArray))
{
    m_proxy->setDynamicSortFilter(true);
    m_proxy->sort(0, Qt::AscendingOrder);
    m_proxy->setSourceModel(engineIntegrationBindingsModel(engine));
    connect(m_proxy, &QAbstractItemModel::rowsInserted, this, [this] { onRowsChanged(); });
    connect(m_proxy, &QAbstractItemModel::rowsRemoved, this, [this] { onRowsChanged(); });
    connect(m_proxy, &QAbstractItemModel::modelReset, this, [this] { onRowsChanged(); });

    m_view->setModel(m_proxy);
    connect(m_view->view()->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { onSelectionChanged(); });
    connect(m_view, &ObjectViewWidget::addNewItem, editor, &IntegrationBindingEditor::startNew);
    connect(m_view, &ObjectViewWidget::editItems, this, [this] { editSelected(); });
    connect(m_view, &ObjectViewWidget::deleteItems, this, [this] { deleteSelected(); });
    connect(m_view->view(), &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex& index) { onDoubleClicked(index); });
    m_view->setItemDelegate(new IntegrationBindingItemDelegate(m_view->view()));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_title);
    layout->addWidget(m_view, 1);
    onRowsChanged();
    onSelectionChanged();
}

IntegrationBindingsListPage::~IntegrationBindingsListPage() = default;

QAction* IntegrationBindingsListPage::editAction() const
{
    return m_view->action(ObjectViewWidget::Edit);
}

QAction* IntegrationBindingsListPage::deleteAction() const
{
    return m_view->action(ObjectViewWidget::Delete);
}

void IntegrationBindingsListPage::retranslate()
{
    updateTitle();
}

void IntegrationBindingsListPage::retranslateAddAction(QAction* action)
{
    setActionText(action, tr("Add"), tr("Create a new interaction"));
}

void IntegrationBindingsListPage::retranslateEditAction(QAction* action)
{
    setActionText(action, tr("Edit"), tr("Modify the selected interaction"));
}

void IntegrationBindingsListPage::retranslateDeleteAction(QAction* action)
{
    setActionText(action, tr("Delete"), tr("Remove the selected interaction"));
}

void IntegrationBindingsListPage::retranslateSettingsAction(QAction*) {}

void IntegrationBindingsListPage::onRowsChanged()
{
    const bool any = m_proxy->rowCount() > 0;
    editAction()->setVisible(any);
    deleteAction()->setVisible(any);
    updateTitle();
}

void IntegrationBindingsListPage::updateTitle()
{
    m_title->setText(m_proxy->rowCount() > 0 ? tr("Interactions")
                                             : tr("There are no interactions."));
}

void IntegrationBindingsListPage::onSelectionChanged()
{
    m_selectedIds.reset();
    for (const QModelIndex& index : m_view->selectedIndexes()) {
        // Ids beyond the interactions array cannot name an interaction.
        const std::uint32_t id = interactionIdOf(index);
        if (id < m_selectedIds.size())
            m_selectedIds.set(id);
    }
    const std::size_t count = m_selectedIds.count();
    editAction()->setEnabled(count == 1);
    deleteAction()->setEnabled(count != 0);
}

void IntegrationBindingsListPage::editSelected()
{
    if (m_selectedIds.count() == 1)
        m_editor->edit(std::uint32_t(m_selectedIds.find_first()));
}

void IntegrationBindingsListPage::onDoubleClicked(const QModelIndex& index)
{
    const std::uint32_t id = interactionIdOf(index);
    if (id != Archive::INVALID_OBJECT)
        m_editor->edit(id);
}

void IntegrationBindingsListPage::deleteSelected()
{
    const std::size_t count = m_selectedIds.count();
    if (count == 0)
        return;
    QString title;
    QString text;
    if (count == 1) {
        title = tr("Delete an interaction");
        const auto binding = Archive::ConstObjectPtr<IntegrationBinding>::find(
            Archive::ObjectId(m_selectedIds.find_first()));
        const IntegrationBinding empty;
        const IntegrationBinding& shown = binding ? *binding : empty;
        text = tr("Do you want to delete the interaction between %1 and %2?")
                   .arg(describeIntegrationPropertyKey(shown.source(), m_engine.flavour()),
                        describeIntegrationPropertyKey(shown.sink(), m_engine.flavour()));
    } else {
        title = tr("Delete interactions");
        text = tr("Do you want to delete %1 interactions?").arg(count);
    }
    const QVariant answer = execMessage(title, text,
                                        {HelperMenuPageEntry{tr("Cancel"), QString(), 3, false},
                                         HelperMenuPageEntry{tr("Delete"), QString(), 4, true}});
    if (!answer.isValid() || !answer.toBool())
        return;
    TovikUndoManager* undo = engineUndoManager(m_engine);
    if (!undo)
        return;
    auto command = std::make_unique<DeleteIntegrationBindingsCommand>(m_selectedIds, m_engine);
    undo->push(command);
}
