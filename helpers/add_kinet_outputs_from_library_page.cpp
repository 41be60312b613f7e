#include "helpers/add_kinet_outputs_from_library_page.h"

#include "commands/create_kinet_power_supplies_command.h"
#include "commands/tovik_undo_manager.h"
#include "commands/undo_engine_services.h"

#include "widgets/tovik_title_label.h"

#include "appengine/tovik_app_engine.h"
#include "fixture_library/kinet_power_supply_library.h"
#include "fixture_library/kinet_power_supply_library_sort_proxy.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

#include <memory>

namespace {

constexpr int minimumKinetQuantity = 1;
constexpr int maximumKinetQuantity = 100;

} // namespace

AddKinetOutputsFromLibraryPage::AddKinetOutputsFromLibraryPage(QWidget* helper,
                                                               TovikAppEngine& engine)
    : HelperPage(helper), m_engine(engine), m_title(new TovikTitleLabel(this)),
      m_typeLabel(new QLabel(this)), m_quantityLabel(new QLabel(this)),
      m_library(new KinetPowerSupplyLibrarySortProxy(this)), m_type(new QComboBox(this)),
      m_quantity(new QSpinBox(this))
{
    m_library->setSourceModel(&engine.kinetPowerSupplyLibrary());
    m_type->setModel(m_library);
    m_type->setCurrentIndex(0);
    m_quantity->setRange(minimumKinetQuantity, maximumKinetQuantity);
    setFocusProxy(m_type);

    const Qt::Alignment labels = Qt::AlignRight | Qt::AlignVCenter;
    auto* grid = new QGridLayout;
    grid->setColumnStretch(1, 1);
    grid->addWidget(m_typeLabel, 0, 0, labels);
    grid->addWidget(m_type, 0, 1);
    grid->addWidget(m_quantityLabel, 1, 0, labels);
    grid->addWidget(m_quantity, 1, 1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_title);
    layout->addLayout(grid);
    layout->addStretch(1);
}

AddKinetOutputsFromLibraryPage::~AddKinetOutputsFromLibraryPage() = default;

void AddKinetOutputsFromLibraryPage::retranslate()
{
    m_title->setText(tr("Add KiNET power supplies from the library"));
    m_typeLabel->setText(tr("Type"));
    m_quantityLabel->setText(tr("Quantity"));
    setFinishButtonText(tr("Add"));
}

void AddKinetOutputsFromLibraryPage::enter()
{
    const QSignalBlocker blocker(m_quantity);
    m_quantity->setValue(m_quantity->minimum());
}

bool AddKinetOutputsFromLibraryPage::addSelected()
{
    const int row = m_type->currentIndex();
    if (row < 0)
        return false;
    const QModelIndex index = m_library->index(row, 0);
    const KinetPowerSupplyType type(
        index.data(KinetPowerSupplyLibrary::NameRole).toString(),
        index.data(KinetPowerSupplyLibrary::PortCountRole).toUInt(),
        std::uint8_t(index.data(KinetPowerSupplyLibrary::ProtocolVersionRole).toUInt()),
        index.data(KinetPowerSupplyLibrary::ChromasicRole).toBool());
    TovikUndoManager* undo = engineUndoManager(m_engine);
    if (!undo)
        return false;
    auto command =
        std::make_unique<CreateKinetPowerSuppliesCommand>(m_engine, type, m_quantity->value());
    return undo->push(command);
}
