#include "widgets/util/helper/helper_progress_page.h"

#include "zelkor_core/progress_handler.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QMetaObject>

HelperProgressPage::HelperProgressPage(QWidget* helper) : AbstractHelperProgressPage(helper) {}

HelperProgressPage::~HelperProgressPage() = default;

void HelperProgressPage::enter()
{
    resetProgress();
    m_entered = true;
    const unsigned entering = ++m_entering;
    QMetaObject::invokeMethod(
        this,
        [this, entering] {
            if (m_entered && entering == m_entering)
                startWork();
        },
        Qt::QueuedConnection);
}

bool HelperProgressPage::leave(HelperLeaveReason)
{
    m_entered = false;
    cancel();
    return true;
}

void HelperProgressPage::run(ProgressHandler& handler)
{
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents |
                                    QEventLoop::ExcludeSocketNotifiers);
    if (work)
        work(handler);
    if (!handler.isCancelled())
        emit complete();
}
