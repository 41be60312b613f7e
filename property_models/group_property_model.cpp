#include "property_models/group_property_model.h"

#include "property_models/property_value_reading.h"

#include "commands/delete_groups_command.h"
#include "commands/set_group_number_command.h"
#include "commands/set_property_command.h"
#include "commands/tovik_undo_manager.h"
#include "commands/undo_engine_services.h"

#include "widgets/theme_icons.h"

#include "appengine/selection_engine_services.h"
#include "appengine/style_hooks.h"
#include "appengine/tovik_app_engine.h"
#include "appengine/tovik_selection_manager.h"

#include "model/group.h"
#include "model/object_display_names.h"

#include "zelkor_core/app/id_change_set.h"

#include "archive/const_object_ptr.h"

#include <QAction>
#include <QCoreApplication>
#include <QKeySequence>

using namespace PropertyValueReading;

namespace {

constexpr Archive::ArrayId groupSelectionArray = 5;
// Select and clear: the selection of other kinds goes, and an empty set still applies.
constexpr int exclusiveFixtureSelection = SelectionManager::ClearAndSelect;

using GroupNameCommand = SetPropertyCommand<Group, QString, const QString&>;
using GroupColourCommand = SetPropertyCommand<Group, unsigned int, unsigned int>;

QString groupModelText(const char* text, int count = -1)
{
    return QCoreApplication::translate("GroupPropertyModel", text, nullptr, count);
}

} // namespace

GroupPropertyModel::GroupPropertyModel(TovikAppEngine& engine, QObject* parent)
    : AbstractPropertyModel(parent), m_engine(engine)
{
    m_summary.fixturesInAnyGroup.resize(fixtureCapacity);
    m_summary.fixturesInAllGroups.resize(fixtureCapacity);
    for (QAction*& action : m_actions) {
        action = new QAction(this);
        action->setEnabled(false);
    }
    m_actions[Delete]->setShortcuts(
        {QKeySequence(Qt::Key_Delete), QKeySequence(Qt::Key_Backspace)});
    connect(m_actions[Delete], &QAction::triggered, this, [this] {
        const bitvector& groups = selection();
        if (groups.any())
            push(std::make_unique<DeleteGroupsCommand>(groups, m_engine));
    });
    connect(m_actions[SelectFixtures], &QAction::triggered, this,
            [this] { selectFixtures(m_summary.fixturesInAnyGroup); });
    connect(m_actions[SelectSharedFixtures], &QAction::triggered, this,
            [this] { selectFixtures(m_summary.fixturesInAllGroups); });
    retranslate();
}

GroupPropertyModel::~GroupPropertyModel() = default;

const bitvector& GroupPropertyModel::selection() const
{
    static const bitvector none;
    const TovikSelectionManager* manager = engineSelectionManager(m_engine);
    return manager ? manager->selection(groupSelectionArray) : none;
}

void GroupPropertyModel::onSelectionChanged(const IdChangeSet& deselected,
                                            const IdChangeSet& selected)
{
    if (deselected.contains(groupSelectionArray) || selected.contains(groupSelectionArray))
        update();
}

void GroupPropertyModel::onGroupsChanged()
{
    const TovikSelectionManager* manager = engineSelectionManager(m_engine);
    if (manager && manager->isSelected(groupSelectionArray, Archive::INVALID_OBJECT))
        update();
}

void GroupPropertyModel::update()
{
    refresh(selection());
    m_actions[Delete]->setEnabled(m_summary.groupCount != 0);
    setSelectFixturesText();
}

// ---- The summary ----

GroupSelectionSummary GroupPropertyModel::summarise(const bitvector& groups) const
{
    GroupSelectionSummary summary;
    summary.fixturesInAnyGroup.resize(fixtureCapacity);
    summary.fixturesInAllGroups.resize(fixtureCapacity);
    bitvector members(fixtureCapacity);
    for (const std::size_t bit : Zelkor::setBitIds(groups)) {
        const auto id = std::uint32_t(bit);
        // An id whose group is gone contributes nothing.
        const auto group = Archive::ConstObjectPtr<Group>::find(id);
        if (!group)
            continue;
        // Once the names differ no further name can change the cell: skip building it.
        if (!summary.name.isMixed())
            summary.name.add(groupDisplayName(id));
        summary.defaultName.add(group->getUserName().isEmpty());
        summary.number.add(group->userId().number());
        summary.colour.add(group->getColour());
        summary.space.add(group->isSpaceGroup() ? group->getSpaceId() : Archive::INVALID_OBJECT);
        members.reset();
        group->addMemberElementsToMask(members);
        summary.fixturesInAnyGroup |= members;
        if (summary.groupCount == 0)
            summary.fixturesInAllGroups = members;
        else
            summary.fixturesInAllGroups &= members;
        ++summary.groupCount;
    }
    return summary;
}

void GroupPropertyModel::refresh(const bitvector& groups)
{
    const GroupSelectionSummary fresh = summarise(groups);
    GroupSelectionSummary& cached = m_summary;
    const bool nameChanged = storeChanged(cached.name, fresh.name);
    if (storeChanged(cached.defaultName, fresh.defaultName) || nameChanged) {
        emitValueChanged(Name);
        emitFlagsChanged(Name);
    }
    if (storeChanged(cached.number, fresh.number)) {
        emitValueChanged(Number);
        emitFlagsChanged(Number);
    }
    if (storeChanged(cached.colour, fresh.colour))
        emitValueChanged(Colour);
    if (storeChanged(cached.space, fresh.space))
        emitValueChanged(Space);
    if (storeChanged(cached.groupCount, fresh.groupCount))
        emitValueChanged(GroupCount);
    const bool anyChanged = storeChanged(cached.fixturesInAnyGroup, fresh.fixturesInAnyGroup);
    if (anyChanged)
        emitValueChanged(FixturesInAnyGroup);
    const bool allChanged = storeChanged(cached.fixturesInAllGroups, fresh.fixturesInAllGroups);
    if (allChanged)
        emitValueChanged(FixturesInAllGroups);
    // Every refresh, so that a first selection without fixture members hides them too.
    updateSelectActions();
}

void GroupPropertyModel::updateSelectActions()
{
    const bitvector& any = m_summary.fixturesInAnyGroup;
    const bitvector& all = m_summary.fixturesInAllGroups;
    const bool selectAll = any.any();
    const bool selectShared = all.any() && all != any;
    m_actions[SelectFixtures]->setEnabled(selectAll);
    m_actions[SelectFixtures]->setVisible(selectAll);
    m_actions[SelectSharedFixtures]->setEnabled(selectShared);
    m_actions[SelectSharedFixtures]->setVisible(selectShared);
}

// ---- The properties ----

std::vector<int> GroupPropertyModel::propertyIds() const
{
    return {Name, Number, Colour};
}

QVariant GroupPropertyModel::value(int propertyId) const
{
    const GroupSelectionSummary& s = m_summary;
    switch (propertyId) {
    case Name:
        return cellValue(s.name);
    case Number:
        return cellValue(s.number);
    case Colour:
        return s.colour.hasValue() ? QVariant(QColor::fromRgba(s.colour.value())) : QVariant();
    case Space:
        return cellValue(s.space);
    case GroupCount:
        return unsigned(s.groupCount);
    case FixturesInAnyGroup:
        return unsigned(s.fixturesInAnyGroup.count());
    case FixturesInAllGroups:
        return unsigned(s.fixturesInAllGroups.count());
    default:
        return QVariant();
    }
}

AbstractPropertyModel::Flags GroupPropertyModel::flags(int propertyId) const
{
    switch (propertyId) {
    case Name:
        return withPlaceholder(visibleEnabled(true, true), m_summary.defaultName);
    case Number:
        return visibleEnabled(true, m_summary.number.hasValue());
    default:
        return visibleEnabled(true, true);
    }
}

template <class Command> bool GroupPropertyModel::push(std::unique_ptr<Command> command)
{
    TovikUndoManager* manager = engineUndoManager(m_engine);
    return manager && manager->push(command);
}

bool GroupPropertyModel::setValue(int propertyId, const QVariant& value)
{
    const bitvector& groups = selection();
    switch (propertyId) {
    case Name: {
        if (!value.canConvert<QString>())
            return false;
        const QString name = value.toString();
        if (name.isEmpty() && !m_summary.name.hasValue())
            return false;
        return push(std::make_unique<GroupNameCommand>(groups, name, &Group::getUserName,
                                                       groupModelText("Set Group Name"),
                                                       &Group::setUserName, true));
    }
    case Number: {
        if (groups.count() != 1)
            return false;
        const auto number = wholeNumber(value, 0, 0xFFFFFFFFll);
        return number && push(std::make_unique<SetGroupNumberCommand>(
                             Archive::ObjectId(groups.find_first()), std::uint32_t(*number)));
    }
    case Colour: {
        // A value that is no colour is refused rather than written as opaque black.
        const auto colour = colourValue(value);
        return colour && push(std::make_unique<GroupColourCommand>(
                             groups, colour->rgba(), &Group::getColour,
                             groupModelText("Set Group Colour"), &Group::setColour, true));
    }
    default:
        return false;
    }
}

// ---- The actions ----

QAction* GroupPropertyModel::action(int actionId) const
{
    if (actionId < 0 || actionId >= int(m_actions.size()))
        return nullptr;
    return m_actions[std::size_t(actionId)];
}

void GroupPropertyModel::setSelectFixturesText()
{
    StyleHooks::setActionText(
        m_actions[SelectFixtures], groupModelText("Select fixtures"),
        groupModelText("Select the fixtures in the group(s)", m_summary.groupCount));
}

void GroupPropertyModel::retranslate()
{
    StyleHooks::setActionText(m_actions[Delete], groupModelText("Delete"),
                              groupModelText("Delete the selected groups"));
    StyleHooks::setActionText(
        m_actions[SelectSharedFixtures], groupModelText("Select shared fixtures only"),
        groupModelText("Select only the fixtures that are in all of the groups"));
    setSelectFixturesText();
}

void GroupPropertyModel::setIcons()
{
    m_actions[Delete]->setIcon(
        createThemeIcon(u"delete", {{QIcon::Normal, QIcon::Off}, {QIcon::Disabled, QIcon::Off}}));
}

void GroupPropertyModel::selectFixtures(const bitvector& fixtures)
{
    if (TovikSelectionManager* manager = engineSelectionManager(m_engine))
        manager->selectFixtures(fixtures, exclusiveFixtureSelection);
}
