// The parameters of the fixture array being laid out with the array creation tool, as numbered
// properties (keys of FixtureArray::Key) that the tool's panels and canvas handles read and
// edit. Every change recomputes the fixtures' placements, the spaces the array reaches and the
// array's capacity and containment status, whose flags disable the painter state's commit and
// name the problem in its tip. While the tool's own undo stack is active (and the tool has set
// itself up) edits go through the tool's undo framework; its commands come back to applyValue.
// The engine keeps one (member 34) for its whole life; main thread only.
#pragma once

#include "commands/fixture_array_property_target.h"
#include "plan/array_creation_tool_model_access.h"

#include "appengine/tovik_state_text.h"

#include "zelkor_widgets/abstract_property_model.h"

#include "zelkor_core/containers/bitvector.h"

#include <QSize>

#include <memory>
#include <vector>

class SpaceFilterModel;

class ArrayCreationToolPropertyModel : public AbstractPropertyModel,
                                       public ArrayCreationToolModelAccess,
                                       public FixtureArrayPropertyTarget
{
    Q_OBJECT
public:
    // Placements beyond this many are not generated (the project's instance capacity).
    static constexpr int maximumPlacements = 4000;

    explicit ArrayCreationToolPropertyModel(TovikAppEngine& engine, QObject* parent = nullptr);
    ~ArrayCreationToolPropertyModel() override;

    QVariant value(int propertyId) const override;
    bool setValue(int propertyId, const QVariant& value) override;
    // Adds the delta to X, Y, the local or global position, or a spacing; false for other keys.
    // A global delta moves the array by that vector on the canvas.
    bool offsetValue(int propertyId, const QVariant& delta) override;
    Flags flags(int propertyId) const override;
    std::vector<int> propertyIds() const override;
    void retranslate() override;

    AbstractPropertyModel& propertyModel() override { return *this; }
    bool applyValue(int propertyId, const QVariant& value) override;
    bool applyValues(const PropertyChangeMap& values) override;
    QString propertyName(int propertyId) const override;
    void setInitialising(bool initialising) override { m_initialising = initialising; }
    bool isInitialising() const { return m_initialising; }

    const FixtureArray& fixtureArray() const override { return m_array; }
    const std::vector<FixtureArrayPosition>& placements() const override { return m_placements; }
    FixtureArray::ErrorStatus& errorStatus() const override { return *m_errorStatus; }
    TovikStateText& stateText() const override { return *m_stateText; }
    // The engine's spaces that the array reaches (acceptedSpaceIds); null without a space list.
    QAbstractItemModel* spaceModel() const override;
    bool setValues(const PropertyChangeMap& values) override;
    void setUndoFramework(ArrayCreationToolUndoAccess* framework) override;

    // The spaces that contain a placement or the array's centre, and the array's own space.
    const bitvector& acceptedSpaceIds() const { return m_acceptedSpaces; }
    QSize canvasSize() const { return m_canvasSize; }

    // Takes the canvas layout's size again (after activation and layout changes).
    void refreshCanvasSize();
    // Every parameter back to its default, announced for every listed key; the placements and
    // the status stay as they are.
    void resetArray();

signals:
    void multipleValuesChanged(const PropertyChangeMap& values);

private:
    void connectStates();
    void onPainterExited();
    void onRectangularEntered();
    void onCircularEntered();
    void onPainterPolicyChanged();
    void updateStateText();

    // Steps 3 and 4 of an edit: the undo framework, or the value check and applyValue.
    bool route(int propertyId, const QVariant& value);
    bool isEqualToCurrent(int propertyId, const QVariant& value) const;
    bool applySpace(const QVariant& value);
    bool applyFixtureType(const QVariant& value);
    bool applyLocalPosition(const QPointF& position);
    bool applyCounts(int columns, int rows, int notifiedKey);
    void takeModelData();

    // Placements, accepted spaces and containment after a parameter changed.
    void refresh();
    void generatePlacements();
    void updateAcceptedSpaces();
    QPointF globalPosition() const;
    QPointF toLocal(const QPointF& globalPoint) const;
    // The inverse of the space's transform without its translation.
    QPointF toLocalVector(const QPointF& globalVector) const;

    TovikAppEngine& m_engine;
    std::unique_ptr<TovikStateText> m_stateText;
    QSize m_canvasSize{-1, -1};
    FixtureArray m_array;
    std::vector<FixtureArrayPosition> m_placements;
    bool m_initialising = false;
    std::unique_ptr<FixtureArray::ErrorStatus> m_errorStatus;
    bitvector m_acceptedSpaces;
    SpaceFilterModel* m_spaceFilter = nullptr;
    ArrayCreationToolUndoAccess* m_undo = nullptr;
};
