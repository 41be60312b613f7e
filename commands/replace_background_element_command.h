// "Set Background": gives a background element a new image, path and placement settings. Redo
// and undo are one exchange of the stored and the current value; each exchange gives back the
// use of the image it replaces and takes one of the image it writes. An image without an id is
// imported from its path. A value equal to the current one (real numbers within 1e-12) is
// refused silently.
#pragma once

#include "zelkor_widgets/archive_command.h"

#include "commands/exchanged_values.h"

#include "model/background_element.h"

#include <cstdint>

class ReplaceBackgroundElementCommand : public ArchiveCommand
{
public:
    ReplaceBackgroundElementCommand(std::uint32_t elementId, const BackgroundElement& element,
                                    QUndoCommand* parent = nullptr);
    ~ReplaceBackgroundElementCommand() override;

    bool prepare() override;

protected:
    void doRedo() override;
    void doUndo() override;
    void afterCommit() override;
    void onFailure() override;
    void afterExecute() override;

private:
    void exchange();

    std::uint32_t m_elementId;
    ExchangedValues<BackgroundElement> m_value;
};
