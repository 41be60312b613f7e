#include "patch/patch_view_selection_handler.h"

#include "patch/patch_model.h"

#include <QMouseEvent>

#include <algorithm>

void PatchView::SelectionHandler::mousePressEvent(QMouseEvent& event)
{
    PatchModel* model = m_view.model();
    if (!model || event.button() != Qt::LeftButton)
        return;
    bitvector selection = m_view.selection();
    selection.resize(model->entries().size());
    const int channel = m_view.channelAt(event.pos());
    const auto entry =
        channel < 0 ? model->entries().end() : model->entryAtChannel(std::uint32_t(channel));
    if (entry == model->entries().end()) {
        m_anchor = -1;
        m_view.setSelection(bitvector(selection.size()));
        return;
    }
    if (event.modifiers() & Qt::ShiftModifier && m_anchor >= 0) {
        const auto anchor = model->entryByIndex(m_anchor);
        if (anchor != model->entries().end()) {
            const int low = std::min<int>(anchor->address, entry->address);
            const int high = std::max<int>(anchor->address, entry->address);
            for (const PatchModel::Entry& other : model->entries())
                if (other.address >= low && other.address <= high)
                    selection.set(other.index);
            m_view.setSelection(selection);
            return;
        }
    }
    if (event.modifiers() & Qt::ControlModifier) {
        selection.flip(entry->index);
    } else {
        selection.reset();
        selection.set(entry->index);
    }
    m_anchor = entry->index;
    m_view.setSelection(selection);
}

void PatchView::SelectionHandler::mouseMoveEvent(const QPoint&, Qt::MouseButtons) {}

void PatchView::SelectionHandler::mouseReleaseEvent(QMouseEvent&) {}

void PatchView::SelectionHandler::setAll(bool selected)
{
    PatchModel* model = m_view.model();
    if (!model)
        return;
    bitvector selection(model->entries().size());
    if (selected)
        selection.set();
    m_view.setSelection(selection);
}
