// The page on which a device helper waits for a device to show the result of what it was told
// (a reboot, new network settings, a changed clock): a busy progress display until the page's
// predicate holds, polled every 10 ms while the event loop keeps running, or until the page is
// left. There is no time-out. The helpers set the texts and a fresh predicate before showing it.
#pragma once

#include "helpers/predicate.h"

#include "widgets/util/helper/helper_progress_page.h"

#include <QString>

#include <memory>

class WaitForPredicatePage : public HelperProgressPage
{
    Q_OBJECT

public:
    static constexpr int pollMilliseconds = 10;

    explicit WaitForPredicatePage(QWidget* helper);
    ~WaitForPredicatePage() override;

    void setTitle(const QString& title) { m_title = title; }
    void setDetail(const QString& detail) { m_detail = detail; }
    // Replaces the predicate, destroying the one before.
    void setPredicate(std::unique_ptr<Predicate::AbstractPredicate> predicate);

    // Waits until the predicate holds or the page is left; completes unless left.
    void run(ProgressHandler& progress) override;

private:
    void wait(ProgressHandler& progress);

    QString m_title;
    QString m_detail;
    std::unique_ptr<Predicate::AbstractPredicate> m_predicate;
};
