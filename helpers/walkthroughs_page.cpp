#include "helpers/walkthroughs_page.h"

#include "widgets/card_button.h"
#include "widgets/tovik_header_label.h"
#include "widgets/tovik_item_delegate.h"
#include "widgets/util/product_constants.h"

#include <QAbstractItemModel>
#include <QListView>
#include <QVBoxLayout>

WalkthroughsPage::WalkthroughsPage(QWidget* helper, TovikAppEngine& engine,
                                   QAbstractItemModel* walkthroughs, ResetSeenFunction resetSeen)
    : HelperPage(helper), m_engine(engine), m_resetSeen(std::move(resetSeen)),
      m_header(new TovikHeaderLabel(this)), m_list(new QListView(this)),
      m_delegate(new TovikItemDelegate(m_list)), m_resetCard(new CardButton(this))
{
    m_list->setObjectName(QStringLiteral("walkthroughsList"));
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setMouseTracking(true);
    m_list->setSelectionMode(QAbstractItemView::NoSelection);
    m_delegate->itemTemplate.size = CardStyle::Compact;
    m_delegate->itemTemplate.options |= CardStyle::ShowArrow;
    m_list->setItemDelegate(m_delegate);
    m_list->setModel(walkthroughs);
    connect(m_list, &QListView::clicked, this, &WalkthroughsPage::onClicked);

    m_resetCard->setObjectName(QStringLiteral("resetWalkthroughsCard"));
    m_resetCard->cardStyle().size = CardStyle::Compact;
    m_resetCard->cardStyle().options |= CardStyle::ShowArrow;
    connect(m_resetCard, &CardButton::clicked, this, [this] { askToResetWalkthroughs(); });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_header, 0);
    layout->addWidget(m_list, 1);
    layout->addWidget(m_resetCard, 1);
    setTabOrder(m_list, m_resetCard);
    setFocusProxy(m_list);
}

void WalkthroughsPage::retranslate()
{
    m_header->setTitle(tr("Walkthroughs"));
    m_header->setDescription(
        tr("Let %1 guide you through a task.").arg(ProductConstants::applicationName));
    m_resetCard->setText(tr("Reset all walkthroughs"));
}

bool WalkthroughsPage::askToResetWalkthroughs()
{
    const QVariant answer = execMessage(
        tr("Do you want to reset all of the walkthrough triggers?"),
        tr("This will cause all automatically triggered walkthroughs to appear at appropriate "
           "times again."),
        {HelperMenuPageEntry{tr("Cancel"), QString(), 3, false},
         HelperMenuPageEntry{tr("Reset"), QString(), 4, true}});
    if (!answer.isValid() || !answer.toBool())
        return false;
    if (m_resetSeen)
        m_resetSeen();
    return true;
}

void WalkthroughsPage::onClicked(const QModelIndex& index)
{
    if (!index.isValid() || !(index.flags() & Qt::ItemIsEnabled))
        return;
    const QUuid id = index.data(walkthroughIdRole).toUuid();
    if (!id.isNull())
        emit walkthroughActivated(id);
}
