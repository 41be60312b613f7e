// A progress page that runs a work function given to it: the work starts by itself once the page
// has been entered and the event loop runs again; leaving the page cancels it.
#pragma once

#include "widgets/util/helper/abstract_helper_progress_page.h"

#include <functional>

class HelperProgressPage : public AbstractHelperProgressPage
{
    Q_OBJECT

public:
    using Work = std::function<void(ProgressHandler&)>;

    explicit HelperProgressPage(QWidget* helper);
    ~HelperProgressPage() override;

    void enter() override;
    // Cancels a running work; never vetoes.
    bool leave(HelperLeaveReason reason) override;
    void run(ProgressHandler& handler) override;

    // Assigned by subclasses in their constructors or by the helper that uses the page.
    Work work;

private:
    // Counts the enterings, so that a start queued before the page was left does nothing.
    unsigned m_entering = 0;
    bool m_entered = false;
};
