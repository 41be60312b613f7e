// The choice shared by the scene and tag advance transforms: a fixed list of candidate ids and
// a mode (0 sequential, 1 random). Sequential takes the candidate after the current one (the
// first after the last or for an unknown current id); random takes a candidate other than the
// current one whenever one exists. The random state is seeded once and lives with the choice.
#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <random>
#include <vector>

class IntegrationAdvanceSelection
{
public:
    IntegrationAdvanceSelection(std::vector<std::uint32_t> candidates, std::uint8_t mode);

    // 0xFFFFFFFF for no candidate or an unknown mode; the sentence is logged for each choice
    // among two or more candidates.
    std::uint32_t select(std::uint32_t current, QStringList& log, const QString& sequentialText,
                         const QString& randomText);

    const std::vector<std::uint32_t>& candidates() const { return m_candidates; }

private:
    struct RandomState
    {
        std::mt19937 engine;
        std::uniform_int_distribution<std::size_t> any;
        std::uniform_int_distribution<std::size_t> other;
    };

    std::vector<std::uint32_t> m_candidates;
    std::uint8_t m_mode;
    std::unique_ptr<RandomState> m_random;
};
