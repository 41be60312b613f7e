#include "widgets/util/helper/abstract_helper_progress_page.h"

#include "widgets/tovik_header_label.h"
#include "widgets/tovik_progress_bar.h"
#include "zelkor_core/progress_handler.h"

#include <QVBoxLayout>

namespace {

void reportProgressToPage(qint64 value, qint64 maximum, void* page)
{
    static_cast<AbstractHelperProgressPage*>(page)->setProgress(int(value), int(maximum));
}

void reportTextsToPage(const QString& text, const QString& detail, void* page)
{
    static_cast<AbstractHelperProgressPage*>(page)->setTexts(text, detail);
}

} // namespace

AbstractHelperProgressPage::AbstractHelperProgressPage(QWidget* helper)
    : HelperPage(helper), m_cancel(std::make_shared<std::atomic<bool>>(false))
{
    m_header = new TovikHeaderLabel(this);
    m_header->setHiddenWhenEmpty(TovikHeaderLabel::Title | TovikHeaderLabel::Description, true);
    m_progressBar = new TovikProgressBar(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_header);
    layout->addItem(createHelperSpacer());
    layout->addWidget(m_progressBar);
    layout->addStretch(1);
}

AbstractHelperProgressPage::~AbstractHelperProgressPage() = default;

void AbstractHelperProgressPage::setProgress(int value, int maximum)
{
    m_progressBar->setMaximum(maximum);
    m_progressBar->setValue(value);
}

void AbstractHelperProgressPage::setTexts(const QString& title, const QString& detail)
{
    m_header->setTitle(title);
    m_header->setDescription(detail);
}

void AbstractHelperProgressPage::cancel()
{
    m_cancel->store(true);
}

void AbstractHelperProgressPage::resetProgress()
{
    m_progressBar->setValue(0);
}

void AbstractHelperProgressPage::startWork()
{
    // A run still spinning the event loop keeps the flag it was given (set by leaving), so a fresh
    // run never clears the cancellation of an earlier one.
    if (m_cancel->load())
        m_cancel = std::make_shared<std::atomic<bool>>(false);
    ProgressHandler handler(&reportProgressToPage, &reportTextsToPage, this);
    handler.setCancelFlag(m_cancel);
    run(handler);
}
