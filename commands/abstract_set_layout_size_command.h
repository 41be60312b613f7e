// The base of the width and height commands of a canvas (a `Layout`): it keeps, per layout that
// really changes, the size its next execution writes; redo and undo are the same exchange, which
// also gives the layout's root space the outline of the new canvas rectangle. The proposed size
// goes through the size adjuster first (the canvas property model raises it to what lies on the
// canvas). Sizes above the canvas limit (81920, 16384 on a controller's layout) are refused with
// a message; a size that changes nothing is refused silently.
#pragma once

#include "commands/exchange_command.h"

#include <QSize>

#include <cstdint>
#include <functional>
#include <map>

class AbstractSetLayoutSizeCommand : public ExchangeCommand<std::map<std::uint32_t, QSize>>
{
public:
    // May enlarge the proposed size of the layout; must not be empty.
    using SizeAdjuster = std::function<void(std::uint32_t layoutId, QSize& size)>;
    using PendingSizes = std::map<std::uint32_t, QSize>;

    ~AbstractSetLayoutSizeCommand() override;

    bool prepare() override;
    bool mergeWith(const QUndoCommand* other) override;

    const PendingSizes& pendingSizes() const { return stored(); }

    // The largest side of the layout, and the one its refusal message names.
    static int sizeLimit(std::uint32_t layoutId);
    static int shownSizeLimit(std::uint32_t layoutId);

protected:
    AbstractSetLayoutSizeCommand(const QString& text, SizeAdjuster adjuster, QUndoCommand* parent);

    // Records the layout's new size: the current size with the width or the height replaced.
    void propose(std::uint32_t layoutId, const int* width, const int* height);

    void exchange(PendingSizes& sizes, TimelineBuilder::OperationsMap& rebuilds) override;

private:
    SizeAdjuster m_adjuster;
};
