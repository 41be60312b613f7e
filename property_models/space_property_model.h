// The property model behind the space context panel: it condenses the selected spaces into six
// properties (name, number, colour, type, X, Y), turns each edit into one undo command and
// offers the space actions: space-geometry editing, delete, the effect-order editor, the pixel
// grid editor's and the scene tagging helper's shared actions, and "Create empty group".
// Engine member 47 owns the one instance and drives it from the selection and from the spaces,
// fixture instances and scenes arrays; the panel binds to it. Main thread only.
#pragma once

#include "property_models/space_selection_summary.h"

#include "appengine/gui_feature_listener.h"

#include "zelkor_widgets/abstract_property_model.h"

#include "model/space_type.h"

#include <QMetaType>

#include <array>
#include <memory>
#include <optional>

class IdChangeSet;
class QAction;
class TovikAppEngine;

Q_DECLARE_METATYPE(SpaceType)

class SpacePropertyModel : public AbstractPropertyModel, public GuiFeatureListener
{
    Q_OBJECT
public:
    enum Property { Name = 0, Number = 1, Colour = 2, Type = 3, X = 4, Y = 5 };
    enum Action {
        EnableSpaceEdits = 0,
        Delete = 1,
        EditEffectOrder = 2,
        EditPixelGrid = 3,
        TagScenes = 4,
        CreateEmptyGroup = 5
    };

    explicit SpacePropertyModel(TovikAppEngine& engine, QObject* parent = nullptr);
    ~SpacePropertyModel() override;

    QVariant value(int propertyId) const override;
    Flags flags(int propertyId) const override;
    bool setValue(int propertyId, const QVariant& value) override;
    QAction* action(int actionId) const override;
    std::vector<int> propertyIds() const override;
    void retranslate() override;

    void setIcons();
    virtual void updateActions();

    // The engine's hooks.
    void onSelectionChanged(const IdChangeSet& deselected, const IdChangeSet& selected);
    void onSpacesChanged();
    void onFixtureInstancesChanged();
    void onScenesChanged();
    void refresh();

    // Each returns the push result, or false when it refuses.
    bool setName(const QString& name);
    bool setNumber(unsigned int number);
    bool setColour(unsigned int argb);
    bool setType(SpaceType type);
    bool setX(double x);
    bool setY(double y);

    const SpaceSelectionSummary& summary() const { return m_summary; }

protected:
    void featuresChanged() override { updateActions(); }

private:
    template <class Command> bool push(std::unique_ptr<Command> command);
    const bitvector& selection() const;
    bool anySpaceSelected() const;
    SpaceSelectionSummary summarise(const bitvector& spaces) const;
    bool setPosition(std::optional<double> x, std::optional<double> y);
    void deleteSpaces();
    void createEmptyGroup();

    TovikAppEngine& m_engine;
    SpaceSelectionSummary m_summary;
    // The owned actions 0, 1, 2 and 5; 3 and 4 are fetched from their owners at each call.
    std::array<QAction*, 6> m_actions{};
};
