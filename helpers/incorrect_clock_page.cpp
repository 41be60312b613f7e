#include "helpers/incorrect_clock_page.h"

#include "network/node_watcher.h"

#include <QTimer>

IncorrectClockPage::IncorrectClockPage(QWidget* helper, NodeWatcher& watcher)
    : HelperMenuPage(helper), m_watcher(watcher), m_timer(new QTimer(this))
{
    qRegisterMetaType<IncorrectClockAction>("IncorrectClockAction");
    m_timer->setInterval(refreshMilliseconds);
    connect(m_timer, &QTimer::timeout, this, &IncorrectClockPage::updateCurrentTime);
    setOptions({{QString(), QString(), 1, QVariant::fromValue(SetClockAction)},
                {QString(), QString(), 1, QVariant::fromValue(UploadAnywayAction)}});
}

IncorrectClockPage::~IncorrectClockPage() = default;

void IncorrectClockPage::retranslate()
{
    setTitle(tr("The clock on %1 looks incorrect").arg(m_watcher.displayNameWithSerial()));
    setDescription(tr("If the clock is not correct, some features may not work."));
    setOptionText(QVariant::fromValue(SetClockAction), tr("Set the clock"));
    setOptionText(QVariant::fromValue(UploadAnywayAction), tr("Upload the project anyway"));
    updateCurrentTime();
}

void IncorrectClockPage::updateCurrentTime()
{
    setOptionDescription(
        QVariant::fromValue(SetClockAction),
        tr("Current time on %1 is %2")
            .arg(m_watcher.displayNameWithSerial(), m_watcher.nodeLocalTimeText()));
}

void IncorrectClockPage::showEvent(QShowEvent* event)
{
    HelperMenuPage::showEvent(event);
    updateCurrentTime();
    m_timer->start();
}

void IncorrectClockPage::hideEvent(QHideEvent* event)
{
    m_timer->stop();
    HelperMenuPage::hideEvent(event);
}
