// The checkpoints of a helper and how far the user has come through them.
#pragma once

#include "helper_checkpoint.h"
#include "helper_types.h"

#include <QObject>
#include <QString>

#include <optional>
#include <vector>

class HelperCheckpoints : public QObject
{
    Q_OBJECT

public:
    enum State {
        Passed = 0,    // in the history, not the current page
        Current = 1,   // the current page
        Unreached = 2, // not in the history, or after a gap
    };

    struct Stored
    {
        HelperPageHandle page = nullptr;
        std::function<QString()> title;
        std::function<QString()> description;
        State state = Unreached;
    };

    explicit HelperCheckpoints(QObject* parent = nullptr);

    // Replaces the list; every checkpoint starts unreached.
    void reset(const std::vector<HelperCheckpoint>& checkpoints);

    const std::vector<Stored>& checkpoints() const { return m_checkpoints; }
    int count() const { return static_cast<int>(m_checkpoints.size()); }
    bool isEmpty() const { return m_checkpoints.empty(); }

    // The state of the first checkpoint of page; empty when page is no checkpoint.
    std::optional<State> state(HelperPageHandle page) const;
    // The page of checkpoint index, or null out of range.
    HelperPageHandle pageAt(int index) const;
    // The page of the last checkpoint that is not unreached, or null.
    HelperPageHandle lastReachedPage() const;
    // The pages from the first unreached checkpoint up to, not including, page's checkpoint;
    // empty when page is no checkpoint.
    std::vector<HelperPageHandle> pagesToReach(HelperPageHandle page) const;

    // Sets the states from the helper's history (oldest first, the current page last).
    void updateProgress(const std::vector<HelperPageHandle>& history);

signals:
    void checkpointsReset();
    void progressChanged();

private:
    std::vector<Stored> m_checkpoints;
};
