// The first page of the notifications helper: every announcement of the engine's inbox as a
// card, the newest (latest first seen) at the top; new announcements take their place as they
// arrive. A click reports the row (see HelperListPage::clicked).
#pragma once

#include "widgets/util/helper/helper_list_page.h"

class AnnouncementInboxItemDelegate;
class QSortFilterProxyModel;
class TovikAppEngine;

class AnnouncementInboxPage : public HelperListPage
{
    Q_OBJECT

public:
    AnnouncementInboxPage(QWidget* helper, TovikAppEngine& engine);

    QSortFilterProxyModel* proxyModel() const { return m_proxy; }
    AnnouncementInboxItemDelegate* delegate() const { return m_delegate; }

    void retranslate() override;

private:
    QSortFilterProxyModel* m_proxy;
    AnnouncementInboxItemDelegate* m_delegate;
};
