#include "helpers/configure_tags/select_behaviour_page.h"

#include "widgets/util/describe_tag_set_behaviour.h"

#include "appengine/usage_tracker.h"

#include "model/enumeration_names.h"

namespace {

// Cards are found by value, so the kind values must compare equal.
const int tagSetTypeMetaType = [] {
    const int id = qRegisterMetaType<TagSet::Type>("TagSet::Type");
    QMetaType::registerEqualsComparator<TagSet::Type>();
    return id;
}();

// The cards in the order shown.
constexpr TagSet::Type offeredKinds[] = {
    TagSet::Type::DayNight,     TagSet::Type::TwentyFourHourRhythm,
    TagSet::Type::OpeningTimes, TagSet::Type::TypeOfDay,
    TagSet::Type::Season,       TagSet::Type::RotaryDial,
    TagSet::Type::Custom};

QVariant kindValue(TagSet::Type kind)
{
    return QVariant::fromValue(kind);
}

} // namespace

SelectBehaviourPage::SelectBehaviourPage(QWidget* helper)
    : HelperMenuPage(helper), m_availableKinds(255)
{
    Q_UNUSED(tagSetTypeMetaType);
    QList<Entry> entries;
    for (const TagSet::Type kind : offeredKinds) {
        Entry entry;
        entry.style = 1;
        entry.value = kindValue(kind);
        entries << entry;
        m_availableKinds.set(static_cast<std::size_t>(kind));
    }
    setOptions(entries);
}

SelectBehaviourPage::~SelectBehaviourPage() = default;

void SelectBehaviourPage::updateAvailability(TagSet::Type kind, bool available)
{
    m_availableKinds.set(static_cast<std::size_t>(kind), available);
    setOptionEnabled(kindValue(kind), available);
}

void SelectBehaviourPage::enter()
{
    for (const TagSet::Type kind : offeredKinds) {
        const std::uint64_t count =
            UsageTracker::getTagSetCountOfType(static_cast<std::uint8_t>(kind));
        updateAvailability(kind, kind == TagSet::Type::RotaryDial ? count == 0
                                                                  : count < maxTagSetsOfKind);
    }
    retranslate();
}

void SelectBehaviourPage::retranslate()
{
    setTitle(tr("Select a behaviour for the tags"));
    for (const TagSet::Type kind : offeredKinds) {
        const bool available = m_availableKinds.test(static_cast<std::size_t>(kind));
        setOption(kindValue(kind), tagSetTypeName(static_cast<int>(kind)),
                  available ? describeTagSetBehaviour(kind) : tr("Already added to the project"));
    }
}
