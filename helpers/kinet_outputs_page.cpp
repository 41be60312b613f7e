#include "helpers/kinet_outputs_page.h"

#include "helpers/kinet_outputs_delegate.h"

#include "commands/delete_kinet_power_supplies_command.h"
#include "commands/tovik_undo_manager.h"
#include "commands/undo_engine_services.h"

#include "widgets/object_view_widget.h"
#include "widgets/tovik_title_label.h"

#include "appengine/style_hooks.h"
#include "appengine/tovik_app_engine.h"
#include "appengine/tovik_kinet_power_supply_model.h"
#include "output/universe_display_texts.h"

#include "model/object_display_names.h"
#include "model/output_driver_type.h"

#include "zelkor_core/app/archive_object_model.h"

#include <QAbstractItemView>
#include <QAction>
#include <QItemSelectionModel>
#include <QVBoxLayout>

#include <memory>

namespace {

// Protocol names without a brand-specific label.
constexpr std::uint8_t plainKinetBrand = 6;

QString kinetName()
{
    return outputProtocolName(std::uint16_t(OutputDriverType::Kinet), plainKinetBrand);
}

} // namespace

KinetOutputsPage::KinetOutputsPage(QWidget* helper, TovikAppEngine& engine)
    : HelperPage(helper), m_engine(engine), m_title(new TovikTitleLabel(this)),
      m_list(ObjectViewWidget::createListView(this, this)), m_selectedIds(supplyCapacity)
{
    connect(m_list, &ObjectViewWidget::addNewItem, this, &KinetOutputsPage::addPowerSupply);
    connect(m_list, &ObjectViewWidget::deleteItems, this, [this] { deleteSelected(); });

    addAction()->setVisible(true);
    settingsAction()->setVisible(true);
    deleteAction()->setEnabled(false);

    m_list->setItemDelegate(new KinetOutputsDelegate(m_list->view()));
    m_list->view()->setEditTriggers(QAbstractItemView::SelectedClicked);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_title);
    layout->addWidget(m_list, 1);

    TovikKinetPowerSupplyModel* model = &engine.kinetPowerSupplyModel();
    m_list->setModel(model);
    connect(model, &QAbstractItemModel::rowsInserted, this, [this] { updateRows(); });
    connect(model, &QAbstractItemModel::rowsRemoved, this, [this] { updateRows(); });
    connect(model, &QAbstractItemModel::modelReset, this, [this] { updateRows(); });
    connect(m_list->view()->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { updateSelection(); });
    updateRows();
}

KinetOutputsPage::~KinetOutputsPage() = default;

QAction* KinetOutputsPage::addAction() const
{
    return m_list->action(ObjectViewWidget::Add);
}

QAction* KinetOutputsPage::deleteAction() const
{
    return m_list->action(ObjectViewWidget::Delete);
}

QAction* KinetOutputsPage::settingsAction() const
{
    return m_list->action(ObjectViewWidget::Settings);
}

void KinetOutputsPage::retranslate()
{
    updateTitle();
}

void KinetOutputsPage::enter()
{
    m_list->clearSelection();
    updateSelection();
}

void KinetOutputsPage::retranslateAddAction(QAction* action)
{
    StyleHooks::setActionText(action, tr("Add"), tr("Add output"));
}

void KinetOutputsPage::retranslateEditAction(QAction*) {}

void KinetOutputsPage::retranslateDeleteAction(QAction* action)
{
    StyleHooks::setActionText(action, tr("Delete"), tr("Remove output"));
}

void KinetOutputsPage::retranslateSettingsAction(QAction* action)
{
    StyleHooks::setActionText(action, tr("Settings"), tr("Configure protocol"));
}

void KinetOutputsPage::updateRows()
{
    deleteAction()->setVisible(m_engine.kinetPowerSupplyModel().rowCount() > 0);
    updateTitle();
}

void KinetOutputsPage::updateTitle()
{
    if (m_engine.kinetPowerSupplyModel().rowCount() < 1)
        m_title->setText(tr("There are no %1 outputs").arg(kinetName()));
    else
        m_title->setText(tr("%1 Outputs").arg(kinetName()));
}

void KinetOutputsPage::updateSelection()
{
    m_selectedIds.reset();
    for (const QModelIndex& index : m_list->selectedIndexes()) {
        bool ok = false;
        const uint id = index.data(ArchiveObjectModel::ObjectIdRole).toUInt(&ok);
        if (ok && id < m_selectedIds.size())
            m_selectedIds.set(id);
    }
    deleteAction()->setEnabled(m_selectedIds.any());
}

void KinetOutputsPage::deleteSelected()
{
    const std::size_t count = m_selectedIds.count();
    if (count == 0)
        return;
    QString title;
    QString text;
    if (count == 1) {
        title = tr("Delete an output");
        text = tr("Do you want to delete %1?")
                   .arg(kinetPowerSupplyDisplayName(std::uint32_t(m_selectedIds.find_first()),
                                                    false, true));
    } else {
        title = tr("Delete outputs");
        text = tr("Do you want to delete %1 power supplies?").arg(count);
    }
    const QVariant answer = execMessage(title, text,
                                        {HelperMenuPageEntry{tr("Cancel"), QString(), 3, false},
                                         HelperMenuPageEntry{tr("Delete"), QString(), 4, true}});
    if (!answer.isValid() || !answer.toBool())
        return;
    TovikUndoManager* undo = engineUndoManager(m_engine);
    if (!undo)
        return;
    auto command = std::make_unique<DeleteKinetPowerSuppliesCommand>(m_engine, m_selectedIds);
    undo->push(command);
}
