// The property model behind the fixture context panel: it follows the selected fixtures and
// fixture instances at once, condenses both into cached summaries shown as 22 numbered
// properties (mixed selections read invalid), turns every edit into one undo command and owns
// the 21 actions that act on the selection (delete, clone, combine, grouping, alignment,
// distribution, reflection, the effect order editor, unpatching, the RDM address editor).
// Engine member 38 owns the one instance and drives it through the hooks below; the panel
// binds to it and the canvas's fixture context menu shows its actions. Main thread only.
#pragma once

#include "property_models/fixture_instance_selection_summary.h"
#include "property_models/fixture_selection_summary.h"

#include "commands/renumber_objects_command.h"

#include "zelkor_widgets/abstract_property_model.h"

#include "model/dimmer_curve_id.h"
#include "model/element_shape.h"
#include "model/fixture.h"

#include "zelkor_core/containers/bitvector.h"

#include <QMetaType>
#include <QSize>

#include <array>
#include <memory>
#include <optional>
#include <vector>

class IdChangeSet;
class QAction;
class SpaceFilterModel;
class TovikAppEngine;
class TovikSelectionManager;

Q_DECLARE_METATYPE(DimmerCurveId)
Q_DECLARE_METATYPE(ElementShape)

class FixturePropertyModel : public AbstractPropertyModel
{
    Q_OBJECT
public:
    enum Property {
        PlacementSection = 1,
        AppearanceSection = 2,
        DaliSection = 4,
        Type = 5,
        Name = 6,
        Number = 7,
        RdmUids = 8,
        Space = 9,
        MaximumIntensity = 10,
        DimmerCurve = 11,
        MinimumColourTemperature = 12,
        MaximumColourTemperature = 13,
        Shape = 14,
        X = 15,
        Y = 16,
        Width = 17,
        Height = 18,
        Angle = 19,
        EffectOrder = 20,
        CanvasSize = 21,
        PropertyCount = 22
    };
    enum Action {
        Delete = 0,
        Clone = 1,
        Combine = 2,
        CreateGroup = 3,
        RemoveFromGroups = 4,
        AlignLeft = 5,
        AlignHorizontalCenter = 6,
        AlignRight = 7,
        AlignTop = 8,
        AlignVerticalCenter = 9,
        AlignBottom = 10,
        AlignWithThisHorizontally = 11,
        AlignWithThisVertically = 12,
        DistributeHorizontally = 13,
        DistributeVertically = 14,
        ReflectHorizontally = 15,
        ReflectVertically = 16,
        RemoveFromCanvas = 17,
        EditEffectOrder = 18,
        Unpatch = 19,
        EditRdmUids = 20,
        ActionCount = 21
    };

    explicit FixturePropertyModel(TovikAppEngine& engine, QObject* parent = nullptr);
    ~FixturePropertyModel() override;

    QVariant value(int propertyId) const override;
    Flags flags(int propertyId) const override;
    bool setValue(int propertyId, const QVariant& value) override;
    bool offsetValue(int propertyId, const QVariant& delta) override;
    QAction* action(int actionId) const override;
    std::vector<int> propertyIds() const override;
    void retranslate() override;

    // The theme icons of the actions; the engine calls it once the theme is in place.
    void setIcons();
    // The spaces that can hold the selected fixture instances: the Space editor's list and the
    // context menu's "Change space" entries. Null while the engine has no space list.
    SpaceFilterModel* spaceFilterModel() const { return m_spaceFilter; }

    // The engine's hooks.
    void onSelectionChanged(const IdChangeSet& deselected, const IdChangeSet& selected);
    void onFixturesChanged();
    void onFixtureInstancesChanged();
    void onLayoutsChanged();
    void updateCanvasSize();

    void refresh();
    void updateDaliFixtures();
    void updateActions();

    const FixtureSelectionSummary& fixtureSummary() const { return m_fixtures; }
    const FixtureInstanceSelectionSummary& instanceSummary() const { return m_instances; }
    const bitvector& daliFixtures() const { return m_daliFixtures; }

private:
    void createActions();
    // The action's text and tool tip in the current language; the RDM UID action's tool tip
    // says when no helper is registered for it.
    void applyActionText(int index);
    // While "EditFixtureOrder" is active, Effect order follows the order being drawn.
    void followOrderEditor();
    void triggerAction(int index);
    void refreshFixtures(const bitvector& fixtures);
    void refreshFixtureInstances(const bitvector& instances);
    FixtureSelectionSummary summariseFixtures(const bitvector& fixtures) const;
    FixtureInstanceSelectionSummary summariseInstances(const bitvector& instances) const;
    static bool allInstancesSelected(Archive::ObjectId fixtureId,
                                     const bitvector& selectedInstances, bitvector& scratch,
                                     const TovikSelectionManager* manager);
    bool anySelected() const;
    bool inOneSpace() const;
    const bitvector& selection(std::uint32_t arrayId) const;
    template <class Command> bool push(std::unique_ptr<Command> command);
    bool setPosition(std::optional<double> x, std::optional<double> y);
    bool setName(const QVariant& value);
    bool setNumber(const QVariant& value);
    bool setSpace(const QVariant& value);
    bool setSize(const QVariant& value, bool width);
    bool setEffectOrder(const QVariant& value);
    bool setColourTemperature(const QVariant& value, bool minimum);
    void alignWithInstance(bool horizontally);

    TovikAppEngine& m_engine;
    FixtureSelectionSummary m_fixtures;
    FixtureInstanceSelectionSummary m_instances;
    bitvector m_daliFixtures;
    QSize m_canvasSize{-1, -1};
    std::array<QAction*, ActionCount> m_actions{};
    SpaceFilterModel* m_spaceFilter = nullptr;
};

// "Set Fixture Number": renumbers one fixture; the usage record files the fixture under the
// number it holds, so the fixture itself owns each number it claims.
class SetFixtureNumberCommand : public RenumberObjectsCommand<Fixture>
{
public:
    SetFixtureNumberCommand(Archive::ObjectId fixture, unsigned int number,
                            QUndoCommand* parent = nullptr);
    ~SetFixtureNumberCommand() override;

protected:
    std::uint32_t numberOwner(Archive::ObjectId objectId) const override;
};
