// The property model behind the group context panel: the common name, number and colour of the
// selected groups (edited as one undo step each), the space a space's group belongs to, how
// many fixtures any and all of them hold, and three actions: delete the groups, select their
// fixtures, select only the fixtures they all share. Engine member 40 owns the one instance and
// drives it from the selection and the groups array. Main thread only.
#pragma once

#include "property_models/group_selection_summary.h"

#include "zelkor_widgets/abstract_property_model.h"

#include <array>
#include <memory>

class IdChangeSet;
class QAction;
class TovikAppEngine;

class GroupPropertyModel : public AbstractPropertyModel
{
    Q_OBJECT
public:
    enum Property {
        Name = 0,
        Number = 1,
        Colour = 2,
        Space = 3,
        GroupCount = 4,
        FixturesInAnyGroup = 5,
        FixturesInAllGroups = 6
    };
    enum Action { Delete = 0, SelectFixtures = 1, SelectSharedFixtures = 2 };

    // The fixture ids a group set covers.
    static constexpr std::size_t fixtureCapacity = 2000;

    explicit GroupPropertyModel(TovikAppEngine& engine, QObject* parent = nullptr);
    ~GroupPropertyModel() override;

    QVariant value(int propertyId) const override;
    Flags flags(int propertyId) const override;
    bool setValue(int propertyId, const QVariant& value) override;
    QAction* action(int actionId) const override;
    std::vector<int> propertyIds() const override;
    void retranslate() override;

    void setIcons();

    // The engine's hooks.
    void onSelectionChanged(const IdChangeSet& deselected, const IdChangeSet& selected);
    void onGroupsChanged();
    // Refreshes from the group selection, then re-evaluates the actions.
    void update();
    // Rebuilds the summary from these groups and emits for what changed.
    void refresh(const bitvector& groups);

    const GroupSelectionSummary& summary() const { return m_summary; }

private:
    template <class Command> bool push(std::unique_ptr<Command> command);
    const bitvector& selection() const;
    GroupSelectionSummary summarise(const bitvector& groups) const;
    void updateSelectActions();
    void setSelectFixturesText();
    void selectFixtures(const bitvector& fixtures);

    TovikAppEngine& m_engine;
    GroupSelectionSummary m_summary;
    std::array<QAction*, 3> m_actions{};
};
