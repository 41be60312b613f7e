#include "helpers/add_discovered_kinet_outputs_page.h"

#include "helpers/discovered_kinet_power_supplies_delegate.h"
#include "helpers/kinet_power_supply_list_model.h"

#include "commands/create_kinet_power_supplies_command.h"
#include "commands/tovik_undo_manager.h"
#include "commands/undo_engine_services.h"

#include "network/discovered_kinet_power_supplies.h"

#include "widgets/card_button.h"
#include "widgets/tovik_title_label.h"

#include "appengine/tovik_app_engine.h"
#include "appengine/usage_tracker.h"
#include "operations/kinet_power_supply_record.h"

#include <QAction>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QListView>
#include <QVBoxLayout>

#include <memory>
#include <set>

AddDiscoveredKinetOutputsPage::AddDiscoveredKinetOutputsPage(QWidget* helper,
                                                             TovikAppEngine& engine)
    : HelperPage(helper), m_engine(engine),
      m_discovered(
          engine.serviceAs<DiscoveredKinetPowerSupplies>(DiscoveredKinetPowerSupplies::member)),
      m_title(new TovikTitleLabel(this)), m_refresh(new QAction(this)),
      m_refreshButton(new CardButton(this)), m_view(new QListView(this)),
      m_model(new KinetPowerSupplyListModel(
          std::make_unique<DiscoveredPowerSupplyRoleToColumnMapper>(), this))
{
    m_refreshButton->setDefaultAction(m_refresh);
    connect(m_refresh, &QAction::triggered, this,
            &AddDiscoveredKinetOutputsPage::discoverKinetOutputs);

    m_view->setFrameShape(QFrame::NoFrame);
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_view->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_view->setItemDelegate(new DiscoveredKinetPowerSuppliesDelegate(m_view));
    m_model->setSourceModel(m_discovered);
    m_view->setModel(m_model);
    connect(m_view->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &AddDiscoveredKinetOutputsPage::updateValidity);
    for (const auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
        connect(m_model, signal, this, [this] {
            updateTitle();
            updateValidity();
        });
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] {
        updateTitle();
        updateValidity();
    });
    if (m_discovered)
        connect(m_discovered, &DiscoveredKinetPowerSupplies::progress, this,
                &AddDiscoveredKinetOutputsPage::onProgress);

    auto* refreshRow = new QHBoxLayout;
    refreshRow->addStretch(1);
    refreshRow->addWidget(m_refreshButton);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_title);
    layout->addLayout(refreshRow);
    layout->addWidget(m_view, 1);
    updateTitle();
}

AddDiscoveredKinetOutputsPage::~AddDiscoveredKinetOutputsPage() = default;

void AddDiscoveredKinetOutputsPage::retranslate()
{
    m_refresh->setText(tr("Refresh"));
    setFinishButtonText(tr("Add"));
    updateTitle();
}

bool AddDiscoveredKinetOutputsPage::isValid() const
{
    return m_hasSelection;
}

void AddDiscoveredKinetOutputsPage::onProgress(unsigned current, unsigned total)
{
    m_refresh->setEnabled(current == total);
}

void AddDiscoveredKinetOutputsPage::updateValidity()
{
    const bool selected = m_view->selectionModel() && m_view->selectionModel()->hasSelection();
    if (selected == m_hasSelection)
        return;
    m_hasSelection = selected;
    emit validityChanged();
}

void AddDiscoveredKinetOutputsPage::updateTitle()
{
    const int rows = m_model->rowCount();
    if (rows > 0)
        m_title->setText(tr("%n KiNET power supply(s) discovered.", nullptr, rows));
    else
        m_title->setText(tr("No KiNET power supplies discovered on network"));
}

bool AddDiscoveredKinetOutputsPage::addSelected()
{
    std::set<KinetPowerSupplyRecord> supplies;
    bool allAddable = true;
    bool someWithoutPorts = false;
    const QModelIndexList selected =
        m_view->selectionModel() ? m_view->selectionModel()->selectedIndexes() : QModelIndexList();
    for (const QModelIndex& index : selected) {
        const QString type = index.data(DiscoveredKinetPowerSupplies::TypeRole).toString();
        const QString name = index.data(KinetRoleToColumnMapper::NameRole).toString();
        const uint ports = index.data(DiscoveredKinetPowerSupplies::PortCountRole).toUInt();
        const uint version = index.data(DiscoveredKinetPowerSupplies::ProtocolVersionRole).toUInt();
        const bool chromasic = index.data(DiscoveredKinetPowerSupplies::ChromasicRole).toBool();
        const uint address = index.data(DiscoveredKinetPowerSupplies::AddressRole).toUInt();
        KinetPowerSupplyRecord record;
        record.type = KinetPowerSupplyType(type.isEmpty() ? name : type, ports,
                                           std::uint8_t(version), chromasic);
        record.name = name;
        record.ipAddress = address;
        if (UsageTracker::isKinetPowerSupplyAddressUsed(address) || ports == 0) {
            allAddable = false;
            someWithoutPorts = someWithoutPorts || ports == 0;
            continue;
        }
        allAddable = supplies.insert(record).second && allAddable;
    }
    const QList<HelperMenuPageEntry> ok{HelperMenuPageEntry{tr("Ok"), QString(), 1, true}};
    if (someWithoutPorts) {
        if (execMessage(tr("Some of the power supplies report no ports."),
                        tr("Only power supplies with at least one port can be added."),
                        ok) != QVariant(true))
            return false;
    } else if (!allAddable) {
        if (execMessage(
                tr("Some of the power supply IP addresses are in use."),
                tr("Only power supplies with unique IP addresses will be added to the project."),
                ok) != QVariant(true))
            return false;
    }
    TovikUndoManager* undo = engineUndoManager(m_engine);
    if (!undo)
        return false;
    auto command = std::make_unique<CreateKinetPowerSuppliesCommand>(m_engine, supplies);
    return undo->push(command);
}
