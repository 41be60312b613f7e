#include "helpers/walkthroughs_helper.h"

#include "helpers/walkthrough_list.h"
#include "helpers/walkthroughs_page.h"

#include "appengine/start_walkthrough_event.h"
#include "appengine/tovik_app_engine.h"

#include <QCoreApplication>

WalkthroughsHelper::WalkthroughsHelper(TovikAppEngine& engine, QWidget* parent)
    : HelperWidget(parent), m_engine(engine)
{
    TovikAppEngine* owner = &engine;
    m_page = new WalkthroughsPage(this, engine, createWalkthroughListModel(engine, this),
                                  [owner] { resetShownWalkthroughs(*owner); });
    m_page->setButtonMask(HelperNavigation::Finish);
    addPage(WalkthroughsPageId, m_page);
    connect(m_page, &WalkthroughsPage::walkthroughActivated, this,
            &WalkthroughsHelper::onWalkthroughActivated);
}

void WalkthroughsHelper::retranslate()
{
    setTitle(tr("Walkthroughs"));
    HelperWidget::retranslate();
}

void WalkthroughsHelper::onWalkthroughActivated(const QUuid& id)
{
    QCoreApplication::postEvent(&m_engine, new StartWalkthroughEvent(id));
    accept();
}
