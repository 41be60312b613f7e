// The display and start/cancel protocol of a helper step that does longer work: a header with the
// current operation and its detail, a progress bar, and the cancel flag shared with every progress
// handler the page hands to its work. Subclasses perform the work in run; complete() announces a
// run that ended without being cancelled.
#pragma once

#include "widgets/util/helper/helper_page.h"

#include <QString>

#include <atomic>
#include <memory>

class ProgressHandler;
class TovikHeaderLabel;
class TovikProgressBar;

class AbstractHelperProgressPage : public HelperPage
{
    Q_OBJECT

public:
    using CancelFlag = std::shared_ptr<std::atomic<bool>>;

    explicit AbstractHelperProgressPage(QWidget* helper);
    ~AbstractHelperProgressPage() override;

    void setProgress(int value, int maximum);
    void setTexts(const QString& title, const QString& detail);
    void cancel();
    void resetProgress();
    // Resets the cancel flag, runs the work with a handler that reports to this page, then
    // destroys the handler.
    void startWork();

    TovikProgressBar* progressBar() const { return m_progressBar; }
    const CancelFlag& cancelFlag() const { return m_cancel; }

    virtual void run(ProgressHandler& handler) = 0;

signals:
    void complete();

private:
    TovikHeaderLabel* m_header = nullptr;
    TovikProgressBar* m_progressBar = nullptr;
    CancelFlag m_cancel;
};
