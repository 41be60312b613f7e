#include "patch/patch_view_selection_handler.h"

#include "patch/patch_engine_services.h"

#include "patch/patch_model.h"

#include "appengine/canvas_engine_services.h"
#include "appengine/item_under_mouse.h"
#include "appengine/selection_manager_access.h"
#include "appengine/tovik_app_engine.h"
#include "appengine/tovik_selection_manager.h"

#include "output/live_output_manager.h"

#include <QApplication>
#include <QMouseEvent>

#include <algorithm>

namespace {

constexpr Archive::ArrayId fixturesArray = 2;
constexpr std::size_t fixtureIdBits = 2000;
constexpr int deselectOnRelease = 2;
constexpr int selectOnlyOnRelease = 5;

// Holds the selection manager's batch and marks the handler's own writes.
class UpdateScope
{
public:
    UpdateScope(int& updating, SelectionManager* manager) : m_updating(updating), m_manager(manager)
    {
        ++m_updating;
        if (m_manager)
            m_manager->lock();
    }
    ~UpdateScope()
    {
        if (m_manager)
            m_manager->unlock();
        --m_updating;
    }
    UpdateScope(const UpdateScope&) = delete;
    UpdateScope& operator=(const UpdateScope&) = delete;

private:
    int& m_updating;
    SelectionManager* m_manager;
};

} // namespace

PatchView::SelectionHandler::SelectionHandler(TovikAppEngine& engine, PatchView& view)
    : m_engine(engine), m_view(view)
{
}

bool PatchView::SelectionHandler::setEntry(std::int32_t index, bool selected)
{
    bitvector& bits = m_view.m_selection;
    if (index < 0)
        return false;
    if (std::size_t(index) >= bits.size())
        bits.resize(std::size_t(index) + 1);
    if (bits.test(std::size_t(index)) == selected)
        return false;
    bits.set(std::size_t(index), selected);
    if (LiveOutputManager* live = m_engine.liveOutputManager())
        live->highlightPatchRecord(index, selected);
    return true;
}

void PatchView::SelectionHandler::clearAll()
{
    PatchModel* model = m_view.model();
    if (!model)
        return;
    for (const PatchModel::Entry& entry : model->entries())
        setEntry(entry.index, false);
}

void PatchView::SelectionHandler::mousePressEvent(QMouseEvent& event)
{
    const int channel = m_view.channelAt(event.pos());
    if (channel >= 0) {
        const bool left = event.button() == Qt::LeftButton;
        pressOnChannel(channel, left ? event.modifiers() : Qt::NoModifier,
                       left && event.buttons() == Qt::LeftButton);
    }
    if (event.button() == Qt::RightButton)
        m_view.showContextMenu(event.globalPos());
    if (event.button() == Qt::LeftButton) {
        m_pressPosition = event.pos();
        m_pressed = true;
    }
}

void PatchView::SelectionHandler::pressOnChannel(int channel, Qt::KeyboardModifiers modifiers,
                                                 bool leftOnly)
{
    PatchModel* model = m_view.model();
    if (!model)
        return;
    TovikSelectionManager* manager = patchSelectionManager(m_engine);
    {
        const UpdateScope scope(m_updating, manager);
        const bool shift = modifiers & Qt::ShiftModifier;
        const bool control = modifiers & Qt::ControlModifier;
        const auto entry = model->entryAtChannel(std::uint32_t(channel));
        if (entry == model->entries().end()) {
            if (!shift && !control)
                clearAll();
        } else if (shift) {
            if (m_anchorValid) {
                const std::int32_t anchor = m_anchor;
                if (!control)
                    clearAll();
                selectRange(anchor, channel);
                m_anchor = anchor;
            } else {
                setEntry(entry->index, true);
                m_anchor = entry->address;
            }
            m_anchorValid = true;
        } else if (!m_view.isSelected(entry->index)) {
            if (!control)
                clearAll();
            setEntry(entry->index, true);
            m_anchor = entry->address;
            m_anchorValid = true;
        } else if (leftOnly && (control || m_view.m_selection.count() >= 2)) {
            m_pendingMode = control ? deselectOnRelease : selectOnlyOnRelease;
            m_pendingChannel = channel;
            m_pendingValid = true;
        }
        m_view.selectionUpdated();
        syncToEngine();
    }
}

void PatchView::SelectionHandler::selectRange(int a, int b)
{
    PatchModel* model = m_view.model();
    if (!model)
        return;
    const int high = std::max(a, b);
    for (auto entry = model->entryAtChannel(std::uint32_t(std::min(a, b)));
         entry != model->entries().end() && entry->address <= high; ++entry)
        setEntry(entry->index, true);
}

void PatchView::SelectionHandler::mouseMoveEvent(const QPoint& position, Qt::MouseButtons buttons)
{
    if (buttons & Qt::LeftButton) {
        // A held press that moved far enough drags the selected entries.
        if (m_pressed &&
            (position - m_pressPosition).manhattanLength() >= QApplication::startDragDistance()) {
            m_pressed = false;
            m_view.startPatchDrag(m_pressPosition);
        }
        return;
    }
    ItemUnderMouse* hover = engineItemUnderMouse(m_engine);
    PatchModel* model = m_view.model();
    if (!hover || !model)
        return;
    const int channel = m_view.channelAt(position);
    const auto entry =
        channel < 0 ? model->entries().end() : model->entryAtChannel(std::uint32_t(channel));
    hover->setFixture(entry == model->entries().end() ? -1 : int(entry->fixtureId));
}

void PatchView::SelectionHandler::mouseReleaseEvent(QMouseEvent&)
{
    PatchModel* model = m_view.model();
    if (m_pendingValid && model) {
        const UpdateScope scope(m_updating, patchSelectionManager(m_engine));
        if (m_pendingMode == selectOnlyOnRelease)
            clearAll();
        const auto entry = model->entryAtChannel(std::uint32_t(m_pendingChannel));
        if (entry != model->entries().end()) {
            if (m_pendingMode == selectOnlyOnRelease) {
                setEntry(entry->index, true);
                m_anchor = entry->address;
                m_anchorValid = true;
            } else {
                setEntry(entry->index, false);
                m_anchorValid = false;
            }
        }
        m_pendingValid = false;
        m_view.selectionUpdated();
        syncToEngine();
    }
    m_pressed = false;
}

void PatchView::SelectionHandler::setAll(bool selected)
{
    PatchModel* model = m_view.model();
    if (!model)
        return;
    {
        const UpdateScope scope(m_updating, patchSelectionManager(m_engine));
        for (const PatchModel::Entry& entry : model->entries())
            setEntry(entry.index, selected);
        m_anchorValid = false;
        m_view.selectionUpdated();
        syncToEngine();
    }
}

void PatchView::SelectionHandler::syncToEngine()
{
    PatchModel* model = m_view.model();
    TovikSelectionManager* manager = patchSelectionManager(m_engine);
    if (!model || !manager)
        return;
    bitvector fixtures(fixtureIdBits);
    for (const PatchModel::Entry& entry : model->entries())
        // Ids past the selection set are left out rather than written past its end.
        if (m_view.isSelected(entry.index) && entry.fixtureId < fixtureIdBits)
            fixtures.set(entry.fixtureId);
    const UpdateScope scope(m_updating, nullptr);
    manager->selectFixtures(fixtures, 5);
}

bool PatchView::SelectionHandler::syncFromEngine(const IdChangeSet& deselected,
                                                 const IdChangeSet& selected)
{
    if (m_updating)
        return false;
    bool changed = false;
    deselected.forArray(fixturesArray, [&](const bitvector& ids) {
        selectFixtures(ids, false);
        changed = true;
    });
    selected.forArray(fixturesArray, [&](const bitvector& ids) {
        selectFixtures(ids, true);
        changed = true;
    });
    return changed;
}

void PatchView::SelectionHandler::selectFixtures(const bitvector& fixtureIds, bool select)
{
    PatchModel* model = m_view.model();
    if (!model)
        return;
    for (const PatchModel::Entry& entry : model->entries())
        if (entry.fixtureId < fixtureIds.size() && fixtureIds.test(entry.fixtureId))
            setEntry(entry.index, select);
    m_view.selectionUpdated();
}

void PatchView::SelectionHandler::selectRecords(const PatchRecordContainer& records)
{
    PatchModel* model = m_view.model();
    if (!model)
        return;
    m_view.m_selection.reset();
    if (LiveOutputManager* live = m_engine.liveOutputManager())
        live->clearHighlight();
    for (const PatchRecordContainer::Entry& record : records) {
        const auto entry = model->entryAtChannel(record.address);
        if (entry != model->entries().end())
            setEntry(entry->index, true);
    }
    m_view.selectionUpdated();
}

void PatchView::SelectionHandler::deselectRecords(const PatchRecordContainer& records)
{
    PatchModel* model = m_view.model();
    if (!model)
        return;
    for (const PatchRecordContainer::Entry& record : records) {
        if (record.universeId != model->universeId())
            continue;
        const auto entry = model->entryAtChannel(record.address);
        if (entry != model->entries().end())
            setEntry(entry->index, false);
    }
    m_view.selectionUpdated();
}
