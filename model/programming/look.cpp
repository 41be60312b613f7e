#include "model/programming/look.h"

#include "model/fixture.h"
#include "model/fixture_element.h"
#include "model/programming/compact_time.h"
#include "model/programming/skew_timing.h"

#include "archive/model_factory_registrar.h"
#include "archive/object_access.h"
#include "archive/stream_containers.h"

#include "zelkor_core/assertions.h"

#include <algorithm>
#include <utility>

namespace {

const Archive::ModelFactoryRegistrar lookRegistrar(Look::staticTypeCode(),
                                                   &Archive::newInstance<Look>);

// The block of one outer release-map entry.
constexpr int releaseEntryCode = 298;

const char* const lookSource = "programming/look";
constexpr unsigned sequenceIndexCheckLine = 343;

// Archive versions at which the stored form changed.
constexpr quint16 firstVersionWithLookSkewGroups = 184;
constexpr quint16 firstVersionWithReleaseMap = 112;
constexpr quint16 firstVersionWithoutReleaseMap = 120;
constexpr quint16 lastVersionWithoutReleaseMap = 124;
constexpr quint16 firstVersionWithReleaseCounts = 113;
constexpr quint16 firstVersionWithSingleRelease = 125;
constexpr quint16 lastVersionWithSingleRelease = 131;
constexpr quint16 firstVersionWithFragments = 62;
constexpr quint16 firstVersionWithDaliEls = 502;

// The place of a fixture element in the skew order: its fixture's number, then its index.
using SkewSortKey = std::pair<std::uint16_t, std::uint16_t>;
constexpr SkewSortKey missingSkewKey{0xFFFF, 0xFFFF};

SkewSortKey skewSortKey(std::uint16_t elementId)
{
    if (!Archive::getArray(getArrayIdForType<FixtureElement>()) ||
        !Archive::getArray(getArrayIdForType<Fixture>()))
        return missingSkewKey;
    const auto element = Archive::ConstObjectPtr<FixtureElement>::findCurrent(elementId);
    if (!element)
        return missingSkewKey;
    const auto fixture = Archive::ConstObjectPtr<Fixture>::findCurrent(element->fixtureId());
    if (!fixture)
        return missingSkewKey;
    return {std::uint16_t(fixture->userId().number() & 0xFFFF), element->elementIndex()};
}

bool lookMaskHasElement(const bitvector& mask, std::uint16_t id)
{
    return id != Lkel::noElement && id < mask.size() && mask.test(id);
}

} // namespace

Look& Look::operator=(Look&& other) noexcept
{
    if (this == &other)
        return *this;
    lkels = std::move(other.lkels);
    releaseMap = std::move(other.releaseMap);
    fadeTime = other.fadeTime;
    skewType = other.skewType;
    skewDirection = other.skewDirection;
    skewSteps = other.skewSteps;
    skewGroupSize = other.skewGroupSize;
    sequences = std::move(other.sequences);
    fragments = std::move(other.fragments);
    daliEls = std::move(other.daliEls);
    // The source is left as a new look: empty, with the default fade time and skew.
    const Look empty;
    other.lkels.clear();
    other.releaseMap.clear();
    other.fadeTime = empty.fadeTime;
    other.skewType = empty.skewType;
    other.skewDirection = empty.skewDirection;
    other.skewSteps = empty.skewSteps;
    other.skewGroupSize = empty.skewGroupSize;
    other.sequences.clear();
    other.fragments.clear();
    other.daliEls.clear();
    return *this;
}

void Look::clear()
{
    *this = Look();
}

std::int32_t Look::getFadeTime() const
{
    return std::int32_t(compactTimeDecode(fadeTime));
}

std::uint16_t Look::setFadeTime(std::int32_t time)
{
    fadeTime = compactTimeEncode(time);
    return fadeTime;
}

void Look::setSourceNumber(std::uint32_t n)
{
    for (Lkel& lkel : lkels)
        lkel.setSourceNumber(n & 0xFFF);
}

bitvector Look::getKeyMask() const
{
    if (lkels.empty())
        return bitvector();
    bitvector mask(std::size_t(lkels.back().getElementId()) + 1);
    for (const Lkel& lkel : lkels) {
        if (lkel.getElementId() < mask.size())
            mask.set(lkel.getElementId());
    }
    return mask;
}

void Look::removeElements(const bitvector& mask)
{
    lkels.erase(std::remove_if(lkels.begin(), lkels.end(),
                               [&mask](const Lkel& lkel) {
                                   return lookMaskHasElement(mask, lkel.getElementId());
                               }),
                lkels.end());
}

bool Look::usesAnyElement(const bitvector& mask) const
{
    return std::any_of(lkels.begin(), lkels.end(), [&mask](const Lkel& lkel) {
        return lookMaskHasElement(mask, lkel.getElementId());
    });
}

void Look::addReleaseRun(std::uint32_t identity, std::int32_t releaseTime, std::int32_t bitOffset,
                         const bitvector& bits)
{
    releaseMap[identity][releaseTime].push_back(MaskRun{bitOffset, bits});
}

std::uint32_t Look::addSequence(const LookSequence& sequence)
{
    sequences.push_back(sequence);
    return std::uint32_t(sequences.size() - 1);
}

const LookSequence& Look::getSequence(std::uint32_t index) const
{
    if (!(index < sequences.size()))
        reportAssertionFailure("Assert: 'index < sequences.size()' is FALSE",
                               sequenceIndexCheckLine, lookSource);
    return sequences[index];
}

const LookSequence* Look::sequenceFor(const Lkel& lkel) const
{
    if (lkel.getType() != LKEL_SEQUENCE_REF && lkel.getType() != LKEL_FLICKER_COLOUR)
        return nullptr;
    const std::uint16_t index = lkel.getSequenceIndex();
    return index < sequences.size() ? &sequences[index] : nullptr;
}

void Look::setDaliEl(std::uint32_t key, DaliEl&& el)
{
    daliEls[key] = std::move(el);
}

std::vector<std::uint32_t> Look::elementRanks(std::uint32_t& runCount) const
{
    std::vector<std::pair<std::uint16_t, SkewSortKey>> runs;
    std::uint32_t largest = 0;
    for (std::size_t i = 0; i < lkels.size(); ++i) {
        const std::uint16_t id = lkels[i].getElementId();
        largest = std::max<std::uint32_t>(largest, id);
        if (i == 0 || lkels[i - 1].getElementId() != id)
            runs.emplace_back(id, skewSortKey(id));
    }
    runCount = std::uint32_t(runs.size());

    // The rank of a run is the number of runs with a strictly smaller key, so equal keys share
    // one; a sorted copy of the keys gives it by binary search.
    std::vector<SkewSortKey> sorted;
    sorted.reserve(runs.size());
    for (const auto& run : runs)
        sorted.push_back(run.second);
    std::sort(sorted.begin(), sorted.end());

    std::vector<std::uint32_t> ranks(lkels.empty() ? 0 : std::size_t(largest) + 1, 0);
    for (const auto& run : runs) {
        const auto at = std::lower_bound(sorted.begin(), sorted.end(), run.second);
        ranks[run.first] = std::uint32_t(at - sorted.begin());
    }
    return ranks;
}

void Look::normalise()
{
    const std::int32_t fade = getFadeTime();
    std::uint32_t runCount = 0;
    std::vector<std::uint32_t> ranks;
    if (!hasUniformTiming())
        ranks = elementRanks(runCount);
    if (hasUniformTiming() || runCount == 0) {
        // One fade and no delay for every element: both codes are encoded once.
        const Lkel timing = uniformTiming();
        for (Lkel& lkel : lkels) {
            lkel.setFadeTimeCode(timing.fadeTimeCode());
            lkel.setDelayTimeCode(timing.delayTimeCode());
        }
        return;
    }

    // A stored group size of 0 counts as 1.
    const std::uint32_t groupSize = std::max<std::uint32_t>(skewGroupSize, 1);
    SkewStepOrder order;
    if (skewDirection == SkewShuffled)
        makeShuffledStepOrder(order, runCount, ranks.empty() ? 0 : ranks[0], skewSteps, groupSize);
    for (Lkel& lkel : lkels) {
        std::uint32_t time = std::uint32_t(fade);
        std::uint32_t delay = 0;
        computeSkewTiming(SkewType(skewType), SkewDirection(skewDirection), time, delay,
                          ranks[lkel.getElementId()], runCount, order, skewSteps, groupSize);
        lkel.setFadeTime(std::int32_t(time));
        lkel.setDelayTime(std::int32_t(delay));
    }
}

bool Look::hasUniformTiming() const
{
    return skewType == SkewNone;
}

Lkel Look::uniformTiming() const
{
    Lkel timing;
    timing.setFadeTime(getFadeTime());
    timing.setDelayTime(0);
    return timing;
}

bool Look::operator==(const Look& other) const
{
    return lkels == other.lkels && releaseMap == other.releaseMap && fadeTime == other.fadeTime &&
           skewType == other.skewType && skewDirection == other.skewDirection &&
           skewSteps == other.skewSteps && skewGroupSize == other.skewGroupSize &&
           sequences == other.sequences && fragments == other.fragments && daliEls == other.daliEls;
}

void Look::writeReleaseMap(OutStream& out) const
{
    out.writeOpeningTag(Archive::Codes::Map, true);
    out << quint32(releaseMap.size());
    for (const auto& entry : releaseMap) {
        out << quint32(entry.first);
        out.writeOpeningTag(releaseEntryCode, true);
        out << quint32(entry.second.size());
        for (const auto& inner : entry.second) {
            out << qint32(inner.first) << quint32(inner.second.size());
            for (const MaskRun& run : inner.second)
                out << qint32(run.bitOffset) << run.bits;
        }
        out.writeClosingTag(releaseEntryCode);
    }
    out.writeClosingTag(Archive::Codes::Map);
}

void Look::readReleaseMap(InStream& in)
{
    const bool singleInner =
        in.version < firstVersionWithReleaseCounts ||
        (in.version >= firstVersionWithSingleRelease && in.version <= lastVersionWithSingleRelease);
    ReleaseMap map;
    in.readOpeningTag(Archive::Codes::Map);
    const quint32 count = Archive::StreamDetail::readCount(in);
    for (quint32 i = 0; i < count; ++i) {
        quint32 identity = 0;
        in >> identity;
        in.readOpeningTag(releaseEntryCode);
        const quint32 innerCount = singleInner ? 1 : Archive::StreamDetail::readCount(in);
        auto& inner = map[identity];
        for (quint32 j = 0; j < innerCount; ++j) {
            qint32 releaseTime = 0;
            in >> releaseTime;
            const quint32 runCount = Archive::StreamDetail::readCount(in);
            auto& runs = inner[releaseTime];
            for (quint32 k = 0; k < runCount; ++k) {
                MaskRun run;
                qint32 offset = 0;
                in >> offset >> run.bits;
                Archive::StreamDetail::checkElement(in);
                run.bitOffset = offset;
                runs.push_back(std::move(run));
            }
        }
        in.readClosingTag(releaseEntryCode);
    }
    in.readClosingTag(Archive::Codes::Map);
    releaseMap = std::move(map);
}

void Look::write(OutStream& out) const
{
    Archive::writeValue(out, lkels);
    out << quint16(fadeTime) << quint16(skewType) << quint16(skewDirection) << quint16(skewSteps)
        << quint16(skewGroupSize);
    writeReleaseMap(out);
    Archive::writeValue(out, sequences);
    Archive::writeValue(out, fragments);
    Archive::writeValue(out, daliEls);
}

void Look::read(InStream& in)
{
    const quint16 version = in.version;
    Archive::readValue(in, lkels);
    quint16 fade = 0, type = 0, direction = 0;
    in >> fade >> type >> direction;
    in.throwIfFailed();
    fadeTime = fade;
    skewType = type;
    skewDirection = direction;
    if (version >= firstVersionWithLookSkewGroups) {
        quint16 steps = 0, groupSize = 0;
        in >> steps >> groupSize;
        in.throwIfFailed();
        skewSteps = steps;
        skewGroupSize = groupSize;
    }
    if (version >= firstVersionWithReleaseMap &&
        !(version >= firstVersionWithoutReleaseMap && version <= lastVersionWithoutReleaseMap))
        readReleaseMap(in);
    Archive::readValue(in, sequences);
    if (version >= firstVersionWithFragments)
        Archive::readValue(in, fragments);
    if (version >= firstVersionWithDaliEls)
        Archive::readValue(in, daliEls);
}
