#include "helpers/event_summary_model.h"

#include "appengine/usage_tracker.h"

#include "model/object_display_names.h"
#include "model/programming/scene.h"

#include "scheduling/scheduling_event.h"

#include "archive/const_object_ptr.h"

#include <QLocale>
#include <QRegularExpression>

namespace {

constexpr std::uint8_t summarySeasonKind = 6;
constexpr std::uint8_t summaryUserKind = 255;

} // namespace

EventSummaryModel::EventSummaryModel(QObject* parent) : Scheduling::EventSummaryModel(parent)
{
    updateDateFormat();
}

EventSummaryModel::~EventSummaryModel() = default;

void EventSummaryModel::setEvent(Archive::ObjectId eventId, const QDate& instanceDate)
{
    if (eventId == m_eventId && instanceDate == m_instanceDate)
        return;
    m_eventId = eventId;
    m_instanceDate = instanceDate;
    reload();
}

void EventSummaryModel::setGeneratorKind(std::uint8_t kind)
{
    const bool seasonChanged =
        (kind == summarySeasonKind) != (m_generatorKind == summarySeasonKind);
    m_generatorKind = kind;
    if (seasonChanged)
        updateDateFormat();
}

void EventSummaryModel::reload()
{
    beginResetModel();
    const auto event = Archive::ConstObjectPtr<Tovik::SchedulingEvent>::find(m_eventId);
    if (!event) {
        m_eventId = Archive::INVALID_OBJECT;
        m_instanceDate = QDate();
        m_extent = Scheduling::Extent();
        m_pattern.reset();
        m_end.reset();
        m_targetType = m_targetId = 0xFFFFFFFFu;
    } else {
        m_extent =
            m_instanceDate.isValid() ? event->instanceExtent(m_instanceDate) : event->extent();
        m_pattern = event->recurrencePattern();
        m_end = event->recurrenceEnd();
        m_targetType = event->targetType();
        m_targetId = event->targetId();
    }
    endResetModel();
}

void EventSummaryModel::updateDateFormat()
{
    QString format = QLocale().dateFormat(QLocale::ShortFormat);
    if (m_generatorKind == summarySeasonKind)
        format.remove(QRegularExpression(QStringLiteral("y+[-\\/. ]|[-\\/. ]y+")));
    setDateFormat(format);
}

Scheduling::RecurrencePattern EventSummaryModel::pattern() const
{
    return m_pattern ? *m_pattern : Scheduling::RecurrencePattern();
}

Scheduling::RecurrenceEnd EventSummaryModel::end() const
{
    return m_end ? *m_end : Scheduling::RecurrenceEnd();
}

QString EventSummaryModel::taskText() const
{
    if (m_eventId == Archive::INVALID_OBJECT)
        return {};
    if (m_targetType == Tovik::SchedulingEvent::sceneTarget) {
        const auto scene = Archive::ConstObjectPtr<Scene>::find(m_targetId);
        const QString place = scene ? spaceDisplayName(scene->location().spaceId) : QString();
        return Scheduling::EventSummaryModel::taskText(scene ? sceneDisplayName(*scene) : QString(),
                                                       place);
    }
    if (m_targetType == Tovik::SchedulingEvent::tagTarget) {
        const std::uint32_t tagSet = UsageTracker::getTagSetForTag(m_targetId);
        return Scheduling::EventSummaryModel::taskText(tagDisplayName(m_targetId),
                                                       tagSetDisplayName(tagSet).text);
    }
    return {};
}

QString EventSummaryModel::autoEndText() const
{
    return tr("When the active tag is next scheduled to change");
}

bool EventSummaryModel::isValid() const
{
    return !m_extent.isNull() && m_pattern && m_end;
}

Qt::ItemFlags EventSummaryModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    const auto property = Scheduling::EventSummaryProperty(index.row());
    const bool series = !m_instanceDate.isValid();
    bool enabled = true;
    if (m_generatorKind == summaryUserKind)
        enabled = series || property == Scheduling::EventSummaryProperty::Start ||
                  property == Scheduling::EventSummaryProperty::End;
    else
        enabled = property != Scheduling::EventSummaryProperty::Task;
    return enabled ? Qt::ItemIsEnabled : Qt::NoItemFlags;
}

bool EventSummaryModel::showsDates() const
{
    return m_generatorKind == summaryUserKind || m_generatorKind == summarySeasonKind;
}

QString EventSummaryModel::startValue() const
{
    const QDate date = showsDates() ? m_extent.getStartDate() : QDate();
    if (m_extent.getStartTimeType() == Scheduling::TimeType::Astronomical)
        return sunEventText(date, m_extent.getStartAstroTime());
    return dateTimeText(date, m_extent.getStartTime());
}

QString EventSummaryModel::endValue() const
{
    switch (m_extent.getEndType()) {
    case Scheduling::EventEndType::AstronomicalEvent:
        return sunEventText(m_generatorKind == summaryUserKind ? m_extent.getEndDate() : QDate(),
                            m_extent.getEndAstroTime());
    case Scheduling::EventEndType::DateTime:
        return dateTimeText(showsDates() ? m_extent.getEndDate() : QDate(), m_extent.getEndTime());
    default:
        return {};
    }
}

QVariant EventSummaryModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const auto property = Scheduling::EventSummaryProperty(index.row());
    const bool ownValue = property == Scheduling::EventSummaryProperty::Start ||
                          property == Scheduling::EventSummaryProperty::End;
    if ((role == ValueRole || role == Qt::DisplayRole) && ownValue) {
        if (!isValid())
            return {};
        const QString value =
            property == Scheduling::EventSummaryProperty::Start ? startValue() : endValue();
        if (value.isEmpty())
            return Scheduling::EventSummaryModel::data(index, role);
        if (role == ValueRole)
            return value;
        return Scheduling::eventSummaryPropertyName(property) + QStringLiteral(": ") + value;
    }
    return Scheduling::EventSummaryModel::data(index, role);
}
