// The help centre's article page: the local HTML documentation in a text browser that fills the
// page. The helper's Back and Next buttons browse the page's history while there is history in
// that direction; without history behind, Back leaves the page as usual. Links to web pages and
// e-mail go to the desktop; local pages open in the browser; other addresses are ignored.
#pragma once

#include "widgets/util/helper/helper_page.h"

#include <QUrl>

class QTextBrowser;

class HelpArticlePage : public HelperPage
{
    Q_OBJECT

public:
    explicit HelpArticlePage(QWidget* helper);

    QUrl source() const;
    // A page that cannot be read leaves the view empty.
    void setSource(const QUrl& source);
    void clearHistory();
    QTextBrowser* browser() const { return m_browser; }

    bool handlesNext() const override;
    bool handlesBack() const override;
    void next() override;
    void back() override;
    HelperNavigationMask defaultNavigation() const override;

private:
    void onAnchorClicked(const QUrl& url);

    QTextBrowser* m_browser;
};
