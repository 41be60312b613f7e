#include "integrations/transforms/integration_advance_selection.h"

#include "integrations/integration_log.h"

#include <algorithm>

namespace {

constexpr std::uint8_t advanceSequential = 0;
constexpr std::uint8_t advanceRandom = 1;
constexpr std::uint32_t advanceNoObject = 0xFFFFFFFFu;

} // namespace

IntegrationAdvanceSelection::IntegrationAdvanceSelection(std::vector<std::uint32_t> candidates,
                                                         std::uint8_t mode)
    : m_candidates(std::move(candidates)), m_mode(mode)
{
    const std::size_t count = m_candidates.size();
    if (m_mode == advanceRandom && count >= 2) {
        std::random_device device;
        m_random = std::make_unique<RandomState>(RandomState{
            std::mt19937(device()), std::uniform_int_distribution<std::size_t>(0, count - 1),
            std::uniform_int_distribution<std::size_t>(0, count - 2)});
    }
}

std::uint32_t IntegrationAdvanceSelection::select(std::uint32_t current, QStringList& log,
                                                  const QString& sequentialText,
                                                  const QString& randomText)
{
    if (m_candidates.empty())
        return advanceNoObject;
    if (m_candidates.size() == 1)
        return m_candidates.front();
    const auto found = std::find(m_candidates.begin(), m_candidates.end(), current);
    if (m_mode == advanceSequential) {
        appendIntegrationLogLine(log, sequentialText);
        if (found == m_candidates.end() || std::next(found) == m_candidates.end())
            return m_candidates.front();
        return *std::next(found);
    }
    if (m_mode != advanceRandom || !m_random)
        return advanceNoObject;
    appendIntegrationLogLine(log, randomText);
    if (found == m_candidates.end())
        return m_candidates[m_random->any(m_random->engine)];
    const std::uint32_t chosen = m_candidates[m_random->other(m_random->engine)];
    return chosen == current ? m_candidates.back() : chosen;
}
