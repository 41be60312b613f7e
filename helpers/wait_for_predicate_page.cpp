#include "helpers/wait_for_predicate_page.h"

#include "zelkor_core/progress_handler.h"

#include <QCoreApplication>

#include <chrono>
#include <thread>

WaitForPredicatePage::WaitForPredicatePage(QWidget* helper) : HelperProgressPage(helper) {}

WaitForPredicatePage::~WaitForPredicatePage() = default;

void WaitForPredicatePage::setPredicate(std::unique_ptr<Predicate::AbstractPredicate> predicate)
{
    m_predicate = std::move(predicate);
}

void WaitForPredicatePage::run(ProgressHandler& progress)
{
    if (m_predicate)
        wait(progress);
    if (!progress.isCancelled())
        emit complete();
}

void WaitForPredicatePage::wait(ProgressHandler& progress)
{
    constexpr int busySteps = 5;
    progress.setText(m_title);
    progress.setDetail(m_detail);
    progress.beginStage(0);
    // The wake-ups stay 10 ms apart counted from the start: a round that fell behind is made up
    // by the next ones without sleeping.
    auto wakeUp = std::chrono::system_clock::now();
    while (!progress.isCancelled()) {
        wakeUp += std::chrono::milliseconds(pollMilliseconds);
        std::this_thread::sleep_until(wakeUp);
        progress.advance(busySteps);
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        // Leaving the page while events ran may have replaced or dropped the predicate.
        if (m_predicate && m_predicate->evaluate())
            break;
    }
    progress.endStage();
}
