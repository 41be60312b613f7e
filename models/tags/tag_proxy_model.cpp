#include "models/tags/tag_proxy_model.h"

#include "models/tags/tag_model.h"

#include "commands/set_property_command.h"
#include "commands/tovik_undo_manager.h"

#include "appengine/usage_tracker.h"

#include "project/flavour_definition.h"
#include "project/rotary_dial_properties.h"

#include "model/annual_event_tag.h"
#include "model/astro_or_actual_time_tag.h"
#include "model/astronomical_event.h"
#include "model/days_of_week_tag.h"
#include "model/object_display_names.h"
#include "model/tag.h"
#include "model/tag_set.h"

#include "zelkor_core/calendar_texts.h"

#include <QLocale>
#include <QStringList>

#include <algorithm>
#include <memory>

namespace {

TagSet::Type tagSetKindOf(std::uint32_t tagSetId)
{
    const auto tagSet = Archive::ConstObjectPtr<TagSet>::find(tagSetId);
    return tagSet ? tagSet->type() : TagSet::Type::Plain;
}

QString rhythmDescription(const Tag& tag)
{
    const auto* timed = dynamic_cast<const AstroOrActualTimeTag*>(&tag);
    if (!timed)
        return QString();
    if (!timed->isAstronomical())
        return QLocale::system().toString(timed->actualTime(), QLocale::ShortFormat);
    QString text = astronomicalEventName(timed->getAstronomicalEvent());
    const auto offset = static_cast<std::int16_t>(timed->getAstroOffset().count());
    if (offset != 0)
        text += (offset > 0 ? QStringLiteral(" + ") : QStringLiteral(" - ")) +
                QString::number(std::abs(static_cast<int>(offset))) + TagProxyModel::tr("min");
    return text;
}

QString weekdayDescription(const Tag& tag)
{
    const auto* days = dynamic_cast<const DaysOfWeekTag*>(&tag);
    if (!days)
        return QString();
    QStringList names;
    for (std::uint8_t day = 0; day < DaysOfWeekTag::dayCount; ++day) {
        if (days->isDaySet(day))
            names << shortDayName(day);
    }
    return names.join(QStringLiteral(", "));
}

} // namespace

TagProxyModel::TagProxyModel(TagModel* source, TovikUndoManager* undoManager,
                             const FlavourDefinition* flavour, QObject* parent)
    : QSortFilterProxyModel(parent), m_undoManager(undoManager), m_flavour(flavour)
{
    QSortFilterProxyModel::setSourceModel(source);
    setDynamicSortFilter(true);
    sort(0, Qt::AscendingOrder);
}

void TagProxyModel::setSourceModel(QAbstractItemModel*) {}

bool TagProxyModel::isTagRow(const QModelIndex& index) const
{
    return index.isValid() && index.model() == this && index.parent().isValid();
}

QVariant TagProxyModel::data(const QModelIndex& index, int role) const
{
    if (!isTagRow(index))
        return QVariant();
    const QModelIndex source = mapToSource(index);
    const std::uint32_t tagId = TagModel::rowObjectId(source);
    switch (role) {
    case Qt::DisplayRole: {
        const auto tag = Archive::ConstObjectPtr<Tag>::find(tagId);
        const QString number = tag ? QString::number(tag->userObjectId().number()) : QString();
        return number + QStringLiteral(": ") + QSortFilterProxyModel::data(index).toString();
    }
    case Qt::EditRole: {
        bool defaulted = true;
        const QString name = tagDisplayName(tagId, &defaulted);
        return defaulted ? QVariant() : QVariant(name);
    }
    case descriptionRole: {
        const QString text = description(source);
        return text.isEmpty() ? QVariant() : QVariant(text);
    }
    default:
        return QSortFilterProxyModel::data(index, role);
    }
}

QString TagProxyModel::description(const QModelIndex& source) const
{
    const std::uint32_t tagSetId = TagModel::rowObjectId(source.parent());
    const std::uint32_t tagId = TagModel::rowObjectId(source);
    const auto tag = Archive::ConstObjectPtr<Tag>::find(tagId);
    if (!tag)
        return QString();
    switch (tagSetKindOf(tagSetId)) {
    case TagSet::Type::TwentyFourHourRhythm:
        return rhythmDescription(*tag);
    case TagSet::Type::TypeOfDay:
        return weekdayDescription(*tag);
    case TagSet::Type::Season: {
        const auto* annual = dynamic_cast<const AnnualEventTag*>(tag.get());
        if (!annual)
            return QString();
        const QDate today = m_currentDate.isValid() ? m_currentDate : QDate::currentDate();
        return tr("Next") + QStringLiteral(": ") +
               annual->nextOccurrence(today).toString(QStringLiteral("dd MMMM yyyy"));
    }
    case TagSet::Type::RotaryDial:
        return rotaryDialDescription(tagSetId, tagId);
    case TagSet::Type::Custom: {
        const auto owner =
            Archive::ConstObjectPtr<TagSet>::find(UsageTracker::getTagSetForTag(tagId));
        return owner && owner->defaultTag() == tagId ? tr("Default") : QString();
    }
    default:
        return QString();
    }
}

QString TagProxyModel::rotaryDialDescription(std::uint32_t tagSetId, std::uint32_t tagId) const
{
    const auto tagSet = Archive::ConstObjectPtr<TagSet>::find(tagSetId);
    if (!tagSet || !m_flavour)
        return QString();
    const auto& ids = tagSet->tagIds();
    const auto found = std::find(ids.begin(), ids.end(), tagId);
    if (found == ids.end())
        return QString();
    const RotaryDialProperties& dial = m_flavour->rotaryDialProperties();
    const int position = static_cast<int>(found - ids.begin());
    return position == 0 ? dial.runPositionLabel() : dial.programPositionLabel(position - 1);
}

Qt::ItemFlags TagProxyModel::flags(const QModelIndex& index) const
{
    if (!isTagRow(index))
        return Qt::NoItemFlags;
    return sourceModel()->flags(mapToSource(index)) | Qt::ItemIsEditable;
}

bool TagProxyModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!isTagRow(index) || role != Qt::EditRole || !m_undoManager ||
        value.userType() != QMetaType::QString)
        return false;
    const std::uint32_t tagId = TagModel::rowObjectId(mapToSource(index));
    const QString name = value.toString();
    if (name == tagDisplayName(tagId))
        return false;
    auto command = std::make_unique<SetPropertyCommand<Tag, QString, const QString&>>(
        tagId, name, &Tag::getUserName, tr("Set tag name"), &Tag::setUserName, false, -1);
    return m_undoManager->push(command);
}

bool TagProxyModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    const QModelIndex source = sourceModel()->index(sourceRow, 0, sourceParent);
    bool ok = false;
    const unsigned kind = source.data(TagModel::ArrayIdRole).toUInt(&ok);
    if (!ok || kind != 47)
        return true;
    const auto tagSet = Archive::ConstObjectPtr<TagSet>::find(TagModel::rowObjectId(sourceParent));
    if (!tagSet)
        return true;
    return source.data(TagModel::ObjectIdRole) != QVariant(tagSet->defaultTag()) ||
           tagSet->showsDefaultTag();
}

bool TagProxyModel::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    if (TagModel::rowKind(left) != 47)
        return QSortFilterProxyModel::lessThan(left, right);
    const auto number = [](const QModelIndex& index) -> std::uint32_t {
        const auto tag = Archive::ConstObjectPtr<Tag>::find(TagModel::rowObjectId(index));
        return tag ? tag->userObjectId().number() : 0;
    };
    return number(left) < number(right);
}
