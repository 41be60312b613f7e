// The canvas editor of the fixtures' effect order in one space (engine member 79, state
// "EditFixtureOrder"). On entry it loads the numbers of the active space's fixtures (nested
// spaces included) into a working table with an undo history of its own, laid over the
// project's; "+" and "-" step the selected fixtures, the order list sets them to a number, the
// context panel numbers the space along a pattern, and Tab and Shift+Tab walk the selection
// through the numbers. Commit makes the whole table one SetFixtureOrderCommand on the project's
// history; cancel and every other exit discard it. The canvas's order overlay reads the table
// through FixtureOrderCanvasTool and redraws on orderChanged.
#pragma once

#include "plan/canvas_tools.h"
#include "plan/order_pattern.h"

#include "appengine/engine_service.h"
#include "appengine/tovik_state_text.h"

#include "zelkor_core/containers/bitvector.h"
#include "zelkor_core/corner.h"

#include <QObject>
#include <QUndoCommand>

#include <boost/multi_index/member.hpp>
#include <boost/multi_index/ordered_index.hpp>
#include <boost/multi_index_container.hpp>

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

class QAction;
class QUndoStack;
class TovikAppEngine;

class FixtureOrderEditor : public QObject, public EngineService, public FixtureOrderCanvasTool
{
    Q_OBJECT
public:
    static constexpr int lowestOrder = 1;
    static constexpr int highestOrder = 2000;
    static constexpr std::size_t fixtureCapacity = 2000;
    static constexpr std::size_t instanceCapacity = 4000;

    struct OrderEntry
    {
        std::uint32_t fixtureId;
        std::int32_t order;
    };
    struct ByOrder
    {
    };
    struct ByFixture
    {
    };
    // Index 0 by number (shared numbers allowed), index 1 by fixture (one entry each).
    using OrderTable = boost::multi_index_container<
        OrderEntry,
        boost::multi_index::indexed_by<
            boost::multi_index::ordered_non_unique<
                boost::multi_index::tag<ByOrder>,
                boost::multi_index::member<OrderEntry, std::int32_t, &OrderEntry::order>>,
            boost::multi_index::ordered_unique<
                boost::multi_index::tag<ByFixture>,
                boost::multi_index::member<OrderEntry, std::uint32_t, &OrderEntry::fixtureId>>>>;

    class SetOrderCommand;

    explicit FixtureOrderEditor(TovikAppEngine& engine);
    ~FixtureOrderEditor() override;

    void updateTexts();
    void updateStateText();

    bool isActive() const;
    QAction* commitAction() const;
    QAction* cancelAction() const;
    QAction* incrementAction() const { return m_incrementAction; }
    QAction* decrementAction() const { return m_decrementAction; }
    const TovikStateText& stateText() const { return m_stateText; }
    QUndoStack& undoStack() const { return *m_undoStack; }
    std::uint32_t spaceId() const { return m_spaceId; }
    const bitvector& fixtures() const { return m_fixtures; }
    const bitvector& instances() const { return m_instances; }
    const OrderTable& orderTable() const { return m_orderTable; }

    // -1 when the fixture has no entry.
    int orderOf(std::uint32_t fixtureId) const;
    bitvector fixturesWithOrder(int number) const;
    // The distinct numbers ascending, -1 before each one that does not follow the one before it
    // (the first follows 0): numbers 2, 2, 3, 7 give -1, 2, 3, -1, 7. Numbers below 1 (a
    // fixture without a stored order) are left out, so -1 only ever marks a gap.
    std::vector<int> usedOrderNumbers() const;
    // Lowest and highest number among the given fixtures, compared as unsigned; (0xFFFFFFFF, 0)
    // when none has an entry.
    std::pair<std::uint32_t, std::uint32_t> orderRange(const bitvector& fixtureIds) const;
    // The next greater number in use; past the last, or for a number not in use, the lowest
    // when wrapping, else -1. -1 for an empty table.
    int nextOrder(int number, bool wrap) const;
    // The next smaller number in use; before the first, or for a number not in use, the
    // highest. -1 for an empty table.
    int previousOrder(int number) const;
    int highestSelectedOrder() const;
    void selectFixturesWithOrder(int number, int flags);

    // The edits: each one step on the editor's own history; nothing while the editor is idle.
    void incrementSelection();
    void decrementSelection();
    void incrementFixture(std::uint32_t fixtureId);
    void decrementFixture(std::uint32_t fixtureId);
    void stepFixtures(const bitvector& fixtureIds, int delta, const QString& text);
    // 0 counts as 1, any number outside 0 to 2000 as 2000.
    void setSelectionOrder(int number);
    // Nothing for a corner or scan order outside the pattern table.
    void applyScanOrder(Zelkor::Edge corner, ScanOrder scanOrder, int firstNumber);
    void applyPattern(OrderPattern pattern, int firstNumber);

    // Tab and Shift+Tab on the canvas; nothing for an empty table.
    void selectNextOrder();
    void selectPreviousOrder();

    // EngineService
    void retranslate() override;
    QObject* object() override;

    // FixtureOrderCanvasTool
    void selectNext() override;
    void selectPrevious() override;
    bitvector orderInstances() const override;
    std::vector<int> orderSteps() const override;
    bitvector fixturesAtPosition(int position) const override;

signals:
    // After every change of the working table, with the fixtures it concerns. The argument may
    // be left out by receivers that only redraw.
    void orderChanged(const bitvector& fixtureIds = bitvector());

private:
    void onEntered();
    void onExited();
    void onCommitted();
    void onCancelled();
    void load();
    void reset();
    void commit();
    void push(const QString& text, OrderTable table, bitvector changed, bool mergeable);
    bitvector selectedFixtures() const;
    void selectExclusively(const bitvector& fixtureIds);
    // Exchanges the working table with the command's and announces the change.
    void exchangeTable(OrderTable& table, const bitvector& changed);

    QAction* m_incrementAction;
    QAction* m_decrementAction;
    std::function<void()> m_exitAction;
    TovikAppEngine& m_engine;
    TovikStateText m_stateText;
    QUndoStack* m_undoStack;
    std::uint32_t m_spaceId;
    bitvector m_fixtures;
    bitvector m_instances;
    OrderTable m_orderTable;
};

// One step of the working table: redo and undo both exchange the command's table with the
// editor's, so after a redo it holds the table from before, after an undo the one from after.
// Steps on the same fixtures merge (taking the newer text) unless one of them is not mergeable.
class FixtureOrderEditor::SetOrderCommand : public QUndoCommand
{
public:
    SetOrderCommand(const QString& text, FixtureOrderEditor* editor, OrderTable&& table,
                    bitvector&& changed, bool mergeable);
    ~SetOrderCommand() override;

    void undo() override;
    void redo() override;
    int id() const override;
    bool mergeWith(const QUndoCommand* other) override;

    const bitvector& changed() const { return m_changed; }
    bool isMergeable() const { return m_mergeable; }

private:
    FixtureOrderEditor* m_editor;
    OrderTable m_table;
    bitvector m_changed;
    bool m_mergeable;
};
