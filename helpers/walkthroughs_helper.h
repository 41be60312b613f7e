// The one-page helper that lists the walkthroughs, opened by the home page's "Walkthroughs"
// button. Choosing an available walkthrough closes it and starts the walkthrough.
#pragma once

#include "widgets/util/helper/helper_widget.h"

#include <QUuid>

class TovikAppEngine;
class WalkthroughsPage;

class WalkthroughsHelper : public HelperWidget
{
    Q_OBJECT

public:
    enum PageIds { WalkthroughsPageId = 0 };

    // parent may be null (the helper then covers the default parent).
    explicit WalkthroughsHelper(TovikAppEngine& engine, QWidget* parent = nullptr);

    WalkthroughsPage* walkthroughsPage() const { return m_page; }

    void retranslate() override;

private:
    void onWalkthroughActivated(const QUuid& id);

    TovikAppEngine& m_engine;
    WalkthroughsPage* m_page;
};
