#include "helpers/dali_discovery_ballasts_page.h"

#include "helpers/abstract_dali_discovery_device_interface.h"
#include "helpers/dali_discovery_ballast_delegate.h"
#include "helpers/dali_discovery_helper_engine.h"

#include "appengine/dali_ballast_model.h"
#include "network/node_watcher.h"
#include "output/channel_highlight_buffer.h"
#include "output/dali_ballast_highlighter.h"
#include "widgets/card_button.h"
#include "widgets/tovik_header_label.h"

#include <QAction>
#include <QListView>
#include <QToolBar>
#include <QVBoxLayout>

DiscoveredDaliBallastsPage::DiscoveredDaliBallastsPage(QWidget* helper,
                                                       DaliDiscoveryHelperEngine* engine)
    : HelperPage(helper), m_engine(engine), m_header(new TovikHeaderLabel(this)),
      m_view(new QListView(this)), m_addressCard(new CardButton(this)),
      m_readdressCard(new CardButton(this)), m_discoverCard(new CardButton(this))
{
    AbstractDaliDiscoveryDeviceInterface* device = engine->deviceInterface();
    m_delegate =
        new DiscoveredDaliBallastDelegate(device->highlightBuffer(), device->highlighter(), m_view);
    m_addressCard->setDefaultAction(engine->addressAction());
    m_readdressCard->setDefaultAction(engine->readdressAllAction());
    m_discoverCard->setDefaultAction(engine->discoverAction());

    auto* toolBar = new QToolBar(this);
    auto* spacer = new QWidget(toolBar);
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    toolBar->addWidget(spacer);
    toolBar->addAction(engine->highlightAllAction());

    m_view->setFrameShape(QFrame::NoFrame);
    m_view->setMouseTracking(true);
    m_view->setSelectionMode(QAbstractItemView::NoSelection);
    // Room for a few cards above the three action cards.
    m_view->setMinimumHeight(m_view->fontMetrics().height() * 9);
    m_view->setModel(engine->ballastModel());
    m_view->setItemDelegate(m_delegate);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_header);
    layout->addWidget(toolBar);
    layout->addWidget(m_view, 1);
    layout->addWidget(m_addressCard);
    layout->addWidget(m_readdressCard);
    layout->addWidget(m_discoverCard);
    setFocusProxy(m_view);

    connect(m_delegate, &DiscoveredDaliBallastDelegate::edited, this,
            [this](const QModelIndex& index) { m_pressed = index; });
    connect(m_view, &QAbstractItemView::clicked, this, [this](const QModelIndex& index) {
        if (!m_pressed.isValid() || m_pressed != index)
            emit ballastActivated(index.data(DaliBallastModel::AddressRole).toUInt());
        m_pressed = QPersistentModelIndex();
    });
    if (DaliBallastModel* ballasts = engine->ballastModel())
        connect(ballasts, &QAbstractItemModel::modelReset, this,
                &DiscoveredDaliBallastsPage::updateDescription);
    if (NodeWatcher* watcher = engine->nodeWatcher())
        connect(watcher, &NodeWatcher::nodeChanged, this,
                &DiscoveredDaliBallastsPage::updateActionDescriptions);
    auto repaint = [this] { m_view->viewport()->update(); };
    if (ChannelHighlightBuffer* buffer = device->highlightBuffer()) {
        connect(buffer, &ChannelHighlightBuffer::bufferChanged, this, repaint);
        connect(buffer, &ChannelHighlightBuffer::bufferCleared, this, repaint);
    }
    if (DaliBallastHighlighter* highlighter = device->highlighter())
        connect(highlighter, &ChannelHighlighter::activeChanged, this, repaint);
    updateStyle();
}

void DiscoveredDaliBallastsPage::retranslate()
{
    updateHeader();
    updateDescription();
    updateActionDescriptions();
}

void DiscoveredDaliBallastsPage::updateStyle()
{
    m_delegate->updateIcons();
    m_view->viewport()->update();
}

void DiscoveredDaliBallastsPage::updateHeader()
{
    m_header->setTitle(
        tr("Ballasts discovered on %1").arg(m_engine->deviceInterface()->interfaceName()));
}

void DiscoveredDaliBallastsPage::updateDescription()
{
    const DaliBallastModel* ballasts = m_engine->ballastModel();
    m_header->setDescription(!ballasts || ballasts->rowCount() == 0
                                 ? tr("No ballasts discovered.")
                                 : tr("Click a ballast to change its address."));
}

void DiscoveredDaliBallastsPage::updateActionDescriptions()
{
    const NodeWatcher* watcher = m_engine->nodeWatcher();
    const bool local = watcher && watcher->isLocal();
    const QString offline =
        tr("%1 is offline").arg(watcher ? watcher->nodeKey().serial : QString());
    const std::pair<CardButton*, QString> cards[] = {
        {m_addressCard, local ? tr("Assign addresses to ballasts without one") : offline},
        {m_readdressCard, local ? tr("Assign new addresses to all ballasts") : offline},
        {m_discoverCard, local ? tr("Restart discovery") : offline}};
    for (const auto& [card, text] : cards) {
        card->cardStyle().detail = text;
        if (text.isEmpty())
            card->cardStyle().options &= ~CardStyle::Options(CardStyle::ShowDetailedText);
        else
            card->cardStyle().options |= CardStyle::ShowDetailedText;
        card->updateGeometry();
        card->update();
    }
}
