#include "helpers/configure_tags/configure_open_period_page.h"

#include "helpers/configure_tags/configure_open_period_widget.h"

#include "widgets/tovik_title_label.h"
#include "widgets/util/helper/helper_undo_manager.h"

#include "commands/operations/open_period_operations.h"

#include "operations/schedule_builder_access.h"

#include "model/opening_times_tag_set.h"

#include "zelkor_widgets/archive_command.h"

#include "archive/archive_exception.h"
#include "archive/const_object_ptr.h"
#include "archive/edit_transaction.h"

#include <QVBoxLayout>

#include <limits>
#include <memory>

namespace {

constexpr int openPeriodPageDatabase = 0;

bool isUsableRange(const TimeRangeInWeek& range)
{
    return range.startDay <= 6 && range.endDay <= 6 && range.startTime.isValid() &&
           range.endTime.isValid();
}

std::size_t openPeriodCount(std::uint32_t tagSetId)
{
    const auto tagSet = Archive::ConstObjectPtr<OpeningTimesTagSet>::find(tagSetId);
    return tagSet ? tagSet->openPeriods().size() : 0;
}

} // namespace

ConfigureOpenPeriodPage::ConfigureOpenPeriodPage(QWidget* helper, TovikAppEngine& engine)
    : HelperPage(helper, std::make_unique<HelperUndoManager>(engine)),
      m_title(new TovikTitleLabel(this)), m_widget(new ConfigureOpenPeriodWidget(engine, this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_title, 0);
    layout->addWidget(m_widget, 1);
    connect(m_widget, &ConfigureOpenPeriodWidget::startDayChanged, this,
            &ConfigureOpenPeriodPage::updateTitle);
}

ConfigureOpenPeriodPage::~ConfigureOpenPeriodPage()
{
    // The base's undo manager reverts the page's edits as it goes, and the widget reports the
    // reverted period then: by that time this page is no longer one.
    disconnect(m_widget, nullptr, this, nullptr);
}

void ConfigureOpenPeriodPage::setOpenPeriod(Archive::ObjectId eventId)
{
    m_widget->setOpenPeriod(eventId);
}

int ConfigureOpenPeriodPage::createOpenPeriod(const TimeRangeInWeek& range)
{
    if (m_tagSetId < 0 || !isUsableRange(range))
        return -1;
    const auto tagSetId = std::uint32_t(m_tagSetId);
    const QString what = tr("Create open period helper page");
    try {
        Archive::EditTransaction transaction(openPeriodPageDatabase);
        const std::size_t before = openPeriodCount(tagSetId);
        TovikOperations::addOpenPeriod(range, tagSetId);
        ScheduleBuilderAccess::buildInstalled(tagSetId, openPeriodPageDatabase);
        const auto tagSet = Archive::ConstObjectPtr<OpeningTimesTagSet>::findCurrent(tagSetId);
        // The new period is the set's last entry; the builder also rewrites the events of the
        // other periods, so the events it touched do not name it.
        std::int64_t eventId = -1;
        if (tagSet && tagSet->openPeriods().size() == before + 1 &&
            tagSet->openPeriods().back().id != OpenPeriod::noEvent)
            eventId = tagSet->openPeriods().back().id;
        transaction.commit();
        return eventId <= std::numeric_limits<int>::max() ? int(eventId) : -1;
    } catch (const Archive::archive_exception& error) {
        if (ArchiveCommand::archiveErrorHandler)
            ArchiveCommand::archiveErrorHandler(what, error);
    } catch (...) {
        if (ArchiveCommand::errorHandler)
            ArchiveCommand::errorHandler(what);
    }
    return -1;
}

QString ConfigureOpenPeriodPage::title() const
{
    return m_title->text();
}

void ConfigureOpenPeriodPage::updateTitle()
{
    if (!m_widget->currentEventInstance())
        return;
    const QString text = m_creating ? tr("Create open period") : tr("Edit open period");
    m_title->setText(text);
    undoManager()->setText(text);
}

void ConfigureOpenPeriodPage::enter()
{
    m_widget->setTagSetId(m_tagSetId);
    retranslate();
}

void ConfigureOpenPeriodPage::retranslate()
{
    setFinishButtonText(m_creating ? tr("Create") : tr("Commit"));
    updateTitle();
}

bool ConfigureOpenPeriodPage::leave(HelperLeaveReason reason)
{
    if (reason == HelperLeaveReason::Cancel && undoManager()->canUndo() && !confirmDiscardChanges())
        return false;
    m_widget->clear();
    m_tagSetId = -1;
    return true;
}
