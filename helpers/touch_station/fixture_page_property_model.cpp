#include "helpers/touch_station/fixture_page_property_model.h"

#include "helpers/touch_station/active_fixture_page_templates.h"
#include "helpers/touch_station/fixture_page_template_property_id.h"

#include "commands/generic_command.h"
#include "touch/station_texts.h"

#include <QUndoStack>

#include <algorithm>

namespace {

constexpr int fixtureTemplateCount = int(Touch::PageTemplateType::FixtureTemplatesEnd);

using PreviousFlags = std::map<Touch::FixturePageKey, bool>;

// The recorded keys that had the flag set and those that had it clear, each in key order. An
// undo restores each part with one call, so that the tree and the property model follow it
// twice at most rather than once per key (which made undoing a large selection quadratic).
struct PreviousKeys
{
    explicit PreviousKeys(const PreviousFlags& previous)
    {
        for (const auto& [key, wasSet] : previous)
            (wasSet ? set : clear).push_back(key);
    }
    Touch::FixturePageKeys set;
    Touch::FixturePageKeys clear;
};

} // namespace

FixturePagePropertyModel::FixturePagePropertyModel(ActiveFixturePageTemplates* activeTemplates,
                                                   QUndoStack* undoStack, QObject* parent)
    : AbstractPropertyModel(parent), m_activeTemplates(activeTemplates), m_undoStack(undoStack)
{
    for (int type = 0; type < fixtureTemplateCount; ++type) {
        const auto templateType = Touch::PageTemplateType(type);
        m_propertyIds.push_back(int(fixturePageTemplatePropertyId(templateType)));
        for (const Touch::PageTemplateOption flag : Touch::pageTemplateOptions(templateType))
            m_propertyIds.push_back(int(fixturePageTemplatePropertyId(templateType, flag)));
    }
    connect(m_activeTemplates, &ActiveFixturePageTemplates::pageTemplatesChanged, this,
            &FixturePagePropertyModel::updateStates);
    updateStates();
}

void FixturePagePropertyModel::setSelectedKeys(const Touch::FixturePageKeys& keys)
{
    m_selectedKeys = keys;
    m_selectionHasGroup =
        std::any_of(keys.begin(), keys.end(), [](const Touch::FixturePageKey& key) {
            return key.kind == Touch::FixturePageKey::GroupOwner;
        });
    updateStates();
    for (const int id : m_propertyIds)
        emitFlagsChanged(id);
}

void FixturePagePropertyModel::updateStates()
{
    m_templateStates.clear();
    m_optionStates.clear();
    for (const Touch::FixturePageKey& key : m_selectedKeys) {
        const Touch::PageTemplateTypes shown = m_activeTemplates->activePageTemplates(key);
        const ActiveFixturePageTemplates::OptionBits options =
            m_activeTemplates->pageTemplateOptions(key);
        for (int type = 0; type < fixtureTemplateCount; ++type) {
            const auto templateType = Touch::PageTemplateType(type);
            m_templateStates[templateType].merge(shown.count(templateType) != 0);
            const auto bits = options.find(templateType);
            for (const Touch::PageTemplateOption flag : Touch::pageTemplateOptions(templateType))
                m_optionStates[templateType][flag].merge(bits != options.end() &&
                                                         bits->second.testFlag(flag));
        }
    }
    for (const int id : m_propertyIds)
        emitValueChanged(id);
}

void FixturePagePropertyModel::commitPageTemplateActiveForSelection(Touch::PageTemplateType type,
                                                                    bool active)
{
    const Touch::FixturePageKeys keys = m_selectedKeys;
    PreviousFlags previous;
    for (const Touch::FixturePageKey& key : keys)
        previous[key] = m_activeTemplates->activePageTemplates(key).count(type) != 0;
    ActiveFixturePageTemplates* templates = m_activeTemplates;
    m_undoStack->push(new GenericCommand(
        active ? tr("Enable page") : tr("Disable page"),
        [templates, keys, type, active] { templates->setPageTemplateActive(keys, type, active); },
        [templates, previous = PreviousKeys(previous), type] {
            templates->setPageTemplateActive(previous.set, type, true);
            templates->setPageTemplateActive(previous.clear, type, false);
        }));
}

void FixturePagePropertyModel::commitPageTemplateOptionActiveForSelection(
    Touch::PageTemplateType type, Touch::PageTemplateOption flag, bool active)
{
    const Touch::FixturePageKeys keys = m_selectedKeys;
    PreviousFlags previous;
    for (const Touch::FixturePageKey& key : keys) {
        const ActiveFixturePageTemplates::OptionBits options =
            m_activeTemplates->pageTemplateOptions(key);
        const auto bits = options.find(type);
        previous[key] = bits != options.end() && bits->second.testFlag(flag);
    }
    ActiveFixturePageTemplates* templates = m_activeTemplates;
    m_undoStack->push(new GenericCommand(
        active ? tr("Enable page option") : tr("Disable page option"),
        [templates, keys, type, flag, active] {
            templates->setPageTemplateOption(keys, type, flag, active);
        },
        [templates, previous = PreviousKeys(previous), type, flag] {
            templates->setPageTemplateOption(previous.set, type, flag, true);
            templates->setPageTemplateOption(previous.clear, type, flag, false);
        }));
}

QVariant FixturePagePropertyModel::value(int propertyId) const
{
    const auto [type, flag] = splitFixturePageTemplatePropertyId(std::uint32_t(propertyId));
    if (!flag) {
        const auto found = m_templateStates.find(type);
        if (found != m_templateStates.end())
            return found->second.state == MergedFlag::Agreed ? QVariant(found->second.value)
                                                             : QVariant();
    }
    const auto options = m_optionStates.find(type);
    if (options == m_optionStates.end())
        return QVariant();
    const auto found = options->second.find(flag ? std::uint32_t(*flag) : 0u);
    if (found == options->second.end() || found->second.state != MergedFlag::Agreed)
        return QVariant();
    return found->second.value;
}

bool FixturePagePropertyModel::setValue(int propertyId, const QVariant& value)
{
    // Only the listed ids name a fixture template or option; any other would store a page type
    // no station knows.
    if (std::find(m_propertyIds.begin(), m_propertyIds.end(), propertyId) == m_propertyIds.end())
        return false;
    const auto [type, flag] = splitFixturePageTemplatePropertyId(std::uint32_t(propertyId));
    if (flag)
        commitPageTemplateOptionActiveForSelection(type, *flag, value.toBool());
    else
        commitPageTemplateActiveForSelection(type, value.toBool());
    updateStates();
    return true;
}

AbstractPropertyModel::Flags FixturePagePropertyModel::flags(int propertyId) const
{
    const Flags editable = Flags(Enabled | Visible);
    if (!m_selectionHasGroup)
        return editable;
    using Type = Touch::PageTemplateType;
    switch (propertyId) {
    case int(Type::IntensityOverride):
    case int(Type::ColourTemperatureOverride):
    case int(Type::ColourOverride):
        return editable;
    default:
        return Flags(Visible);
    }
}

std::vector<int> FixturePagePropertyModel::propertyIds() const
{
    return m_propertyIds;
}
