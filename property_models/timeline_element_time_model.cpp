#include "property_models/timeline_element_time_model.h"

#include "model/programming/timeline_el.h"

#include <array>
#include <initializer_list>
#include <optional>

TimelineElementTimeModel::TimelineElementTimeModel(TimelineElementEditorAccess* editor,
                                                   QObject* parent)
    : AbstractPropertyModel(parent), m_editor(editor)
{
    registerMetaTypes();
}

TimelineElementTimeModel::~TimelineElementTimeModel() = default;

void TimelineElementTimeModel::registerMetaTypes()
{
    qRegisterMetaType<SkewType>("SkewType");
    qRegisterMetaType<SkewDirection>("SkewDirection");
}

void TimelineElementTimeModel::refresh()
{
    CommonValue<int> start, end, length, fadeTime, releaseTime, skewType, skewDirection;
    if (m_editor)
        for (const TimelineElementEditorAccess::ElementTiming& element :
             m_editor->selectedElements()) {
            start.add(element.start);
            end.add(element.end);
            length.add(element.end - element.start);
            fadeTime.add(element.fadeTime);
            releaseTime.add(element.releaseTime);
            skewType.add(int(element.skewType));
            skewDirection.add(int(element.skewDirection));
        }
    // Each changed property announces its values, then its flags; a time also announces the
    // properties that are computed from it.
    const auto announce = [this](CommonValue<int>& stored, const CommonValue<int>& fresh,
                                 std::initializer_list<int> ids) {
        if (stored == fresh)
            return;
        stored = fresh;
        for (const int id : ids)
            emitValueChanged(id);
        for (const int id : ids)
            emitFlagsChanged(id);
    };
    announce(m_start, start, {Start, Length});
    announce(m_end, end, {End, Length});
    announce(m_length, length, {Start, End, Length});
    announce(m_fadeTime, fadeTime, {FadeTime});
    announce(m_releaseTime, releaseTime, {ReleaseTime});
    announce(m_skewType, skewType, {SkewTypeId});
    announce(m_skewDirection, skewDirection, {SkewDirectionId});
}

bool TimelineElementTimeModel::setSkewType(SkewType type)
{
    if (m_editor)
        m_editor->modifyElements(
            tr("Set Element Skew Type"),
            [type](unsigned, TimelineEl& element) { element.skewType = std::int32_t(type); },
            SkewTypeId);
    return true;
}

bool TimelineElementTimeModel::setSkewDirection(SkewDirection direction)
{
    if (m_editor)
        m_editor->modifyElements(
            tr("Set Element Skew Direction"),
            [direction](unsigned, TimelineEl& element) {
                element.skewDirection = std::int32_t(direction);
            },
            SkewDirectionId);
    return true;
}

const CommonValue<int>& TimelineElementTimeModel::common(int propertyId) const
{
    const std::array<const CommonValue<int>*, 7> values{
        &m_start, &m_end, &m_length, &m_fadeTime, &m_releaseTime, &m_skewType, &m_skewDirection};
    return *values.at(std::size_t(propertyId));
}

QVariant TimelineElementTimeModel::value(int propertyId) const
{
    if (propertyId < Start || propertyId > SkewDirectionId)
        return QVariant();
    const CommonValue<int>& held = common(propertyId);
    if (!held.hasValue())
        return QVariant();
    if (propertyId == SkewTypeId)
        return QVariant::fromValue(SkewType(held.value()));
    if (propertyId == SkewDirectionId)
        return QVariant::fromValue(SkewDirection(held.value()));
    return held.value();
}

namespace {

// An enumeration value carried as its meta type or as a number.
template <class Enum> std::optional<Enum> skewValue(const QVariant& value)
{
    if (value.userType() == qMetaTypeId<Enum>())
        return value.value<Enum>();
    bool ok = false;
    const uint number = value.toUInt(&ok);
    return ok ? std::optional<Enum>(Enum(number)) : std::nullopt;
}

} // namespace

bool TimelineElementTimeModel::setValue(int propertyId, const QVariant& value)
{
    if (propertyId >= Start && propertyId <= ReleaseTime) {
        bool ok = false;
        const int time = value.toInt(&ok);
        if (!ok || !m_editor)
            return false;
        switch (propertyId) {
        case Start:
            return m_editor->setStartTime(time);
        case End:
            return m_editor->setEndTime(time);
        case Length:
            return m_editor->setLength(time);
        case FadeTime:
            return m_editor->setFadeTime(time);
        default:
            return m_editor->setReleaseTime(time);
        }
    }
    if (propertyId == SkewTypeId) {
        if (const auto type = skewValue<SkewType>(value))
            return setSkewType(*type);
        return true;
    }
    if (propertyId == SkewDirectionId) {
        if (const auto direction = skewValue<SkewDirection>(value))
            return setSkewDirection(*direction);
        return true;
    }
    return false;
}

AbstractPropertyModel::Flags TimelineElementTimeModel::flags(int propertyId) const
{
    if (propertyId >= Start && propertyId <= ReleaseTime)
        return common(propertyId).isUnset() ? Flags(Enabled) : Flags(Enabled | Visible);
    if (propertyId == SkewTypeId || propertyId == SkewDirectionId)
        return Enabled;
    return Flags(Enabled | Visible);
}

std::vector<int> TimelineElementTimeModel::propertyIds() const
{
    return {Start, End, Length, FadeTime, ReleaseTime, SkewTypeId, SkewDirectionId};
}
