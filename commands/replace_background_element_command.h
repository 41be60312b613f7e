// "Set Background": gives a background element a new image, path and placement settings. Redo
// and undo are one exchange of the stored and the current value; each exchange gives back the
// use of the image it replaces and takes one of the image it writes. An image without an id is
// imported from its path. A value equal to the current one (real numbers within 1e-12) is
// refused silently.
#pragma once

#include "commands/exchange_command.h"

#include "model/background_element.h"

#include <cstdint>

class ReplaceBackgroundElementCommand : public ExchangeCommand<BackgroundElement>
{
public:
    ReplaceBackgroundElementCommand(std::uint32_t elementId, const BackgroundElement& element,
                                    QUndoCommand* parent = nullptr);
    ~ReplaceBackgroundElementCommand() override;

    bool prepare() override;

protected:
    void exchange(BackgroundElement& value, TimelineBuilder::OperationsMap& rebuilds) override;

private:
    std::uint32_t m_elementId;
};
