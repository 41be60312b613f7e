#include "helpers/validate_patch_helper_page.h"

#include "helpers/assign_controller_helper_model.h"
#include "helpers/checkable_universe_model.h"
#include "helpers/validate_patch_universe_item_delegate.h"

#include "network/node_editor.h"

#include "models/item_model_engine_services.h"
#include "models/tovik_universe_proxy_model.h"
#include "models/tovik_universe_sort_model.h"

#include "widgets/tovik_header_label.h"

#include <QLabel>
#include <QListView>
#include <QVBoxLayout>

ValidatePatchHelperPage::ValidatePatchHelperPage(QWidget* helper, TovikAppEngine& engine,
                                                 AssignControllerHelperModel& model)
    : HelperPage(helper), m_model(model), m_header(new TovikHeaderLabel(this)),
      m_excess(new QLabel(this)), m_universes(new CheckableUniverseModel(model, this)),
      m_sorted(new TovikUniverseSortModel(this)),
      m_delegate(new ValidatePatchUniverseItemDelegate(this)), m_list(new QListView(this))
{
    m_universes->setSourceModel(engineUniverseProxyModel(engine));
    m_sorted->setSourceModel(m_universes);
    m_sorted->sort(0);
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setSelectionMode(QAbstractItemView::NoSelection);
    m_list->setItemDelegate(m_delegate);
    m_list->setModel(m_sorted);
    m_excess->setWordWrap(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_header);
    layout->addWidget(m_list, 1);
    layout->addWidget(m_excess);
    setFocusProxy(m_list);
    connect(&m_model, &AssignControllerHelperModel::excessChannelCountChanged, this,
            &ValidatePatchHelperPage::onExcessChanged);
}

ValidatePatchHelperPage::~ValidatePatchHelperPage() = default;

bool ValidatePatchHelperPage::isValid() const
{
    return !m_model.hasExcessChannels();
}

void ValidatePatchHelperPage::enter()
{
    updateDescription();
    updateExcessLabel();
    m_excess->setVisible(m_model.hasExcessChannels());
}

void ValidatePatchHelperPage::retranslate()
{
    m_header->setTitle(tr("Unpatch some outputs"));
    updateDescription();
    updateExcessLabel();
}

void ValidatePatchHelperPage::updateDescription()
{
    m_header->setDescription(tr("%1 cannot support the current number of patched channels. "
                                "Select the universes to unpatch.")
                                 .arg(m_model.watcher().displayNameWithSerial()));
}

void ValidatePatchHelperPage::updateExcessLabel()
{
    m_excess->setText(
        tr("You need to unpatch %n more channel(s)", nullptr, int(m_model.excessChannelCount())));
}

void ValidatePatchHelperPage::onExcessChanged()
{
    updateExcessLabel();
    m_excess->setVisible(m_model.hasExcessChannels());
    emit validityChanged();
}
