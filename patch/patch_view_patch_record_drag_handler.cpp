#include "patch/patch_view_patch_record_drag_handler.h"

#include "commands/patch_fixtures_command.h"
#include "commands/tovik_undo_manager.h"
#include "commands/undo_engine_services.h"

#include "widgets/util/patch_records_mime_data.h"

#include <algorithm>

PatchView::PatchRecordDragHandler::PatchRecordDragHandler(TovikAppEngine& engine,
                                                          const PatchView& view)
    : m_engine(engine), m_view(view)
{
}

bool PatchView::PatchRecordDragHandler::isDragged(const PatchModel::Entry& entry) const
{
    return entry.index >= 0 && std::size_t(entry.index) < m_dragged.size() &&
           m_dragged.test(std::size_t(entry.index));
}

void PatchView::PatchRecordDragHandler::setDragged(const PatchRecordsMimeData& data)
{
    m_dragged = data.records();
    m_grabOffset = data.grabOffset();
    m_shift = 0;
    m_target.clear();
    m_target.resize(std::size_t(std::max(0, m_view.gridGeometry().channelCount)));
    std::uint32_t lowest = 0xFFFFFFFFu;
    std::uint32_t end = 0;
    if (const PatchModel* model = m_view.model())
        for (const PatchModel::Entry& entry : model->entries())
            if (isDragged(entry)) {
                lowest = std::min<std::uint32_t>(lowest, entry.address);
                end = std::max<std::uint32_t>(end, entry.address + entry.channelCount);
            }
    m_lowest = lowest == 0xFFFFFFFFu ? 0 : lowest;
    m_span = end > m_lowest ? end - m_lowest : 0;
}

void PatchView::PatchRecordDragHandler::mouseMoveEvent(const QPoint& position, Qt::MouseButtons)
{
    const int channels = m_view.gridGeometry().channelCount;
    int channel = m_view.channelAt(position);
    if (channel < 0 || channels <= 0 || std::uint32_t(channels) < m_span)
        return;
    channel = std::min(channel, channels - 1);
    int first = std::max(0, channel - m_grabOffset);
    first = std::min(first, channels - int(m_span));
    m_shift = first - int(m_lowest);
    m_target.reset();
    if (const PatchModel* model = m_view.model())
        for (const PatchModel::Entry& entry : model->entries())
            if (isDragged(entry)) {
                const std::size_t from = std::size_t(int(entry.address) + m_shift);
                const std::size_t to = std::min(from + entry.channelCount, m_target.size());
                if (from < to)
                    m_target.set(from, to - from, true);
            }
}

std::vector<PatchModel::Entry> PatchView::PatchRecordDragHandler::dropPreviews() const
{
    std::vector<PatchModel::Entry> previews;
    if (const PatchModel* model = m_view.model())
        for (const PatchModel::Entry& entry : model->entries())
            if (isDragged(entry)) {
                previews.push_back(entry);
                previews.back().address = std::uint16_t(int(entry.address) + m_shift);
            }
    return previews;
}

PatchRecordContainer PatchView::PatchRecordDragHandler::targetRecords() const
{
    PatchRecordContainer records;
    const PatchModel* model = m_view.model();
    if (!model)
        return records;
    for (const PatchModel::Entry& entry : model->entries())
        if (isDragged(entry))
            records.addFixturePatch(entry.fixtureId, entry.patchPoint, model->universeId(),
                                    std::uint16_t(int(entry.address) + m_shift));
    return records;
}

void PatchView::PatchRecordDragHandler::movePatch() const
{
    const PatchModel* model = m_view.model();
    if (!model)
        return;
    PatchRecordContainer replaced = model->recordsOverlapping(m_target);
    // The moved entries' own records, once each: the set refuses a record it holds.
    for (const PatchRecordContainer::Entry& old : model->recordsFor(m_dragged))
        replaced.insert(old);
    push(replaced);
}

void PatchView::PatchRecordDragHandler::copyPatch() const
{
    if (const PatchModel* model = m_view.model())
        push(model->recordsOverlapping(m_target));
}

void PatchView::PatchRecordDragHandler::push(const PatchRecordContainer& replaced) const
{
    TovikUndoManager* undo = engineUndoManager(m_engine);
    const PatchRecordContainer records = targetRecords();
    if (!undo || records.empty())
        return;
    auto command = std::make_unique<PatchFixturesCommand>(records, replaced, m_engine,
                                                          m_view.selectPatchedCallback());
    undo->push(command);
}

void PatchView::PatchRecordDragHandler::reset()
{
    m_dragged.clear();
    m_target.reset();
    m_lowest = 0;
    m_span = 0;
    m_grabOffset = 0;
    m_shift = 0;
    m_action = Qt::MoveAction;
}
