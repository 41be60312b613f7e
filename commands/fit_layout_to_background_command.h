// "Fit Layout To Background": gives a canvas the size of the union of its background images and
// what lies in its root space, and moves the images and the root space's direct contents so that
// the union starts at the origin. The fit is worked out once when the command is made and
// performed once; undo and redo then exchange the recorded object versions. A fit that changes
// nothing, a canvas without image area, or a fit beyond the canvas limit makes an empty command.
#pragma once

#include "commands/recorded_edit_command.h"

#include <QCoreApplication>
#include <QPoint>

#include <cstdint>
#include <map>

class FitLayoutToBackgroundCommand : public RecordedEditCommand
{
    Q_DECLARE_TR_FUNCTIONS(FitLayoutToBackgroundCommand)

public:
    // The area to fit: its smallest and largest corners.
    struct Fit
    {
        QPoint smallest;
        QPoint largest;
    };

    explicit FitLayoutToBackgroundCommand(std::uint32_t layoutId, QUndoCommand* parent = nullptr);
    ~FitLayoutToBackgroundCommand() override;

    bool prepare() override;

    // The fits the first execution performs; emptied once it has committed.
    const std::map<std::uint32_t, Fit>& pendingFits() const { return m_fits; }

protected:
    void firstExecution() override;
    void afterCommit() override;

private:
    static void performFit(std::uint32_t layoutId, const Fit& fit);

    std::map<std::uint32_t, Fit> m_fits;
};
