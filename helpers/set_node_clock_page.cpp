#include "helpers/set_node_clock_page.h"

#include "network/node_editor.h"

#include "widgets/tovik_subtitle_label.h"
#include "widgets/tovik_title_label.h"

#include <QButtonGroup>
#include <QDateEdit>
#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QRadioButton>
#include <QTimeEdit>
#include <QTimer>
#include <QVBoxLayout>

SetNodeClockPage::SetNodeClockPage(QWidget* helper, NodeEditor& controller)
    : HelperPage(helper), m_controller(controller), m_title(new TovikTitleLabel(this)),
      m_currentCaption(new QLabel(this)), m_current(new TovikSubtitleLabel(this)),
      m_expectedCaption(new QLabel(this)), m_expected(new TovikSubtitleLabel(this)),
      m_equivalence(new QWidget(this)), m_equivalenceLabel(new QLabel(m_equivalence)),
      m_automatic(new QRadioButton(this)), m_manual(new QRadioButton(this)),
      m_timeCaption(new QLabel(this)), m_timeEdit(new QTimeEdit(this)),
      m_dateCaption(new QLabel(this)), m_dateEdit(new QDateEdit(this)), m_timer(new QTimer(this))
{
    auto* equivalenceLayout = new QHBoxLayout(m_equivalence);
    equivalenceLayout->setContentsMargins(0, 0, 0, 0);
    equivalenceLayout->addWidget(m_equivalenceLabel);
    auto* layout = new QVBoxLayout(this);
    for (QWidget* widget : std::initializer_list<QWidget*>{
             m_title, m_currentCaption, m_current, m_expectedCaption, m_expected, m_equivalence,
             m_automatic, m_manual, m_timeCaption, m_timeEdit, m_dateCaption, m_dateEdit})
        layout->addWidget(widget);
    layout->addStretch(1);

    auto* group = new QButtonGroup(this);
    group->setExclusive(true);
    group->addButton(m_automatic);
    group->addButton(m_manual);
    m_automatic->setChecked(true);
    m_timeEdit->setDisplayFormat(NodeWatcher::timeFormat());
    m_dateEdit->setDisplayFormat(QLocale::system().dateFormat(QLocale::ShortFormat));
    setManualVisible(false);
    setFocusProxy(m_automatic);
    setTabOrder(m_automatic, m_manual);
    setTabOrder(m_manual, m_timeEdit);
    setTabOrder(m_timeEdit, m_dateEdit);

    connect(m_manual, &QRadioButton::toggled, this, &SetNodeClockPage::setManualVisible);
    m_timer->setInterval(refreshMilliseconds);
    connect(m_timer, &QTimer::timeout, this, &SetNodeClockPage::refresh);
}

SetNodeClockPage::~SetNodeClockPage() = default;

QLabel* SetNodeClockPage::currentClockLabel() const
{
    return m_current;
}

QLabel* SetNodeClockPage::expectedClockLabel() const
{
    return m_expected;
}

void SetNodeClockPage::retranslate()
{
    m_title->setText(tr("Set the time and date"));
    m_currentCaption->setText(tr("The current time on the controller"));
    m_expectedCaption->setText(tr("The expected time on the controller"));
    m_automatic->setText(tr("Set the clock automatically"));
    m_manual->setText(tr("Set the clock manually"));
    m_timeCaption->setText(tr("Enter the time"));
    m_dateCaption->setText(tr("Enter the date"));
    setFinishButtonText(tr("Commit"));
    refresh();
}

void SetNodeClockPage::enter()
{
    m_automatic->setChecked(true);
}

bool SetNodeClockPage::leave(HelperLeaveReason reason)
{
    switch (reason) {
    case HelperLeaveReason::Back:
    case HelperLeaveReason::Cancel:
        return true;
    case HelperLeaveReason::Next:
    case HelperLeaveReason::Finish:
        return commit();
    default:
        return false;
    }
}

bool SetNodeClockPage::commit()
{
    if (m_automatic->isChecked())
        return m_controller.setClockToNow();
    return m_controller.setClock(QDateTime(m_dateEdit->date(), m_timeEdit->time(), Qt::LocalTime));
}

void SetNodeClockPage::refresh()
{
    m_current->setText(m_controller.nodeLocalTimeText());
    m_expected->setText(m_controller.localClockAsNodeTimeText());
    const QDateTime local = QDateTime::currentDateTime();
    const bool sameZone = int(m_controller.utcOffsetMinutes()) * 60 == local.offsetFromUtc();
    m_equivalence->setVisible(!sameZone);
    if (sameZone)
        return;
    m_equivalenceLabel->setText(tr("(This is equivalent to %1 in your current time zone)")
                                    .arg(NodeWatcher::formatDate(local.date()) + QLatin1Char(' ') +
                                         NodeWatcher::formatTime(local.time())));
}

void SetNodeClockPage::setManualVisible(bool manual)
{
    for (QWidget* widget :
         std::initializer_list<QWidget*>{m_timeCaption, m_timeEdit, m_dateCaption, m_dateEdit})
        widget->setVisible(manual);
    if (!manual)
        return;
    const QDateTime clock = m_controller.nodeLocalTime();
    m_dateEdit->setDate(clock.date());
    m_timeEdit->setTime(clock.time());
    m_timeEdit->setFocus();
}

void SetNodeClockPage::showEvent(QShowEvent* event)
{
    HelperPage::showEvent(event);
    refresh();
    m_timer->start();
}

void SetNodeClockPage::hideEvent(QHideEvent* event)
{
    m_timer->stop();
    HelperPage::hideEvent(event);
}
