#include "helpers/announcement_inbox_page.h"

#include "helpers/announcement_inbox_item_delegate.h"

#include "appengine/announcement_database.h"
#include "appengine/announcement_model.h"
#include "appengine/tovik_app_engine.h"

#include <QSortFilterProxyModel>

AnnouncementInboxPage::AnnouncementInboxPage(QWidget* helper, TovikAppEngine& engine)
    : HelperListPage(helper), m_proxy(new QSortFilterProxyModel(this)),
      m_delegate(new AnnouncementInboxItemDelegate(this))
{
    m_proxy->setSortRole(AnnouncementModel::TimestampRole);
    m_proxy->setDynamicSortFilter(true);
    m_proxy->setSourceModel(engine.announcementDatabase().model());
    m_proxy->sort(0, Qt::DescendingOrder);
    setModel(m_proxy);
    setItemDelegate(m_delegate);
}

void AnnouncementInboxPage::retranslate()
{
    setTitle(tr("Inbox"));
}
