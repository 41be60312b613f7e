#include "helper_checkpoints.h"

#include <algorithm>

HelperCheckpoints::HelperCheckpoints(QObject* parent) : QObject(parent) {}

void HelperCheckpoints::reset(const std::vector<HelperCheckpoint>& checkpoints)
{
    m_checkpoints.clear();
    m_checkpoints.reserve(checkpoints.size());
    for (const HelperCheckpoint& checkpoint : checkpoints)
        m_checkpoints.push_back(
            {checkpoint.page, checkpoint.title, checkpoint.description, Unreached});
    emit checkpointsReset();
}

std::optional<HelperCheckpoints::State> HelperCheckpoints::state(HelperPageHandle page) const
{
    for (const Stored& stored : m_checkpoints) {
        if (stored.page == page)
            return stored.state;
    }
    return std::nullopt;
}

HelperPageHandle HelperCheckpoints::pageAt(int index) const
{
    if (index < 0 || index >= count())
        return nullptr;
    return m_checkpoints[static_cast<std::size_t>(index)].page;
}

HelperPageHandle HelperCheckpoints::lastReachedPage() const
{
    for (auto it = m_checkpoints.rbegin(); it != m_checkpoints.rend(); ++it) {
        if (it->state != Unreached)
            return it->page;
    }
    return nullptr;
}

std::vector<HelperPageHandle> HelperCheckpoints::pagesToReach(HelperPageHandle page) const
{
    const auto target = std::find_if(m_checkpoints.begin(), m_checkpoints.end(),
                                     [page](const Stored& stored) { return stored.page == page; });
    if (target == m_checkpoints.end())
        return {};
    const auto first = std::find_if(m_checkpoints.begin(), m_checkpoints.end(),
                                    [](const Stored& stored) { return stored.state == Unreached; });
    std::vector<HelperPageHandle> pages;
    for (auto it = first; it < target; ++it)
        pages.push_back(it->page);
    return pages;
}

void HelperCheckpoints::updateProgress(const std::vector<HelperPageHandle>& history)
{
    std::size_t next = 0;
    const HelperPageHandle last = history.empty() ? nullptr : history.back();
    for (std::size_t i = 0; i < history.size() && next < m_checkpoints.size(); ++i) {
        if (history[i] != m_checkpoints[next].page)
            continue;
        // The current page is the last one of the history, also where it appears earlier.
        m_checkpoints[next].state = history[i] == last ? Current : Passed;
        ++next;
    }
    for (; next < m_checkpoints.size(); ++next)
        m_checkpoints[next].state = Unreached;
    emit progressChanged();
}
