#include "model/programming/timeline_el.h"

#include "model/group.h"
#include "model/programming/preset_colours.h"
#include "model/space.h"

#include "archive/binary_in_stream.h"
#include "archive/binary_out_stream.h"
#include "archive/model_factory_registrar.h"
#include "archive/object_access.h"
#include "archive/stream_containers.h"

#include <QBuffer>

namespace {

const Archive::ModelFactoryRegistrar timelineElRegistrar(TimelineEl::staticTypeCode(),
                                                         &Archive::newInstance<TimelineEl>);

// Archive versions at which the stored form changed.
constexpr quint16 lastVersionWithLeadingPresetType = 99;
constexpr quint16 firstVersionWithSixthValue = 62;
constexpr quint16 firstVersionWithTrailingType = 100;
constexpr quint16 lastVersionWithElementColours = 350;
constexpr quint16 firstVersionWithTemplateId = 352;
constexpr quint16 lastVersionWithUnsetControllerKeys = 198;
constexpr quint16 lastVersionWithMirroredWipeAngle = 438;

// Target kinds the element tests.
constexpr std::uint8_t controllerTargetKind = 10;
constexpr std::uint8_t thirteenTargetKind = 13;
constexpr std::uint8_t nineteenTargetKind = 19;
constexpr std::uint8_t spaceTargetKind = 22;
constexpr std::uint64_t defaultNineteenTarget = 0x280013;
constexpr std::uint16_t unsetTargetId = 0xFFFF;

// Typed arrays of what a frame array is made from.
constexpr std::uint64_t pixelMatrixArray = 8;
constexpr std::uint64_t dmxRecordingArray = 55;

bool hasFrameArrayUnlessController(std::int32_t type)
{
    switch (type) {
    case StarfieldPresetType:
    case CustomPresetType:
    case PerlinNoisePresetType:
    case ParticlePresetType:
    case FirefliesPresetType:
    case NebulaPresetType:
    case BubblesPresetType:
    case CellsPresetType:
    case BokehPresetType:
    case RipplePresetType:
    case GradientMeshPresetType:
        return true;
    default:
        return false;
    }
}

// (450 - v) remainder 360 with the sign of the dividend, of a 16-bit angle read unsigned.
std::uint16_t mirroredAngle(std::uint16_t angle)
{
    return std::uint16_t((450 - std::int32_t(angle)) % 360);
}

std::int32_t withLowHalf(std::int32_t word, std::uint16_t low)
{
    return std::int32_t((std::uint32_t(word) & 0xFFFF0000u) | low);
}

void mergeNumber(std::int32_t& field, std::int32_t other)
{
    if (field != other)
        field = TimelineEl::mixed;
}

void applyNumber(std::int32_t& field, std::int32_t partial)
{
    if (partial != TimelineEl::mixed && partial != field)
        field = partial;
}

// The two 16-bit halves of a 2D element's skewDirection, each with its own marker 0xFFFF.
void mergeHalves(std::int32_t& field, std::int32_t other)
{
    std::uint32_t result = std::uint32_t(field);
    for (int shift : {0, 16}) {
        const std::uint32_t mine = (std::uint32_t(field) >> shift) & 0xFFFFu;
        const std::uint32_t theirs = (std::uint32_t(other) >> shift) & 0xFFFFu;
        if (mine != theirs)
            result |= 0xFFFFu << shift;
    }
    field = std::int32_t(result);
}

void applyHalves(std::int32_t& field, std::int32_t partial)
{
    std::uint32_t result = std::uint32_t(field);
    for (int shift : {0, 16}) {
        const std::uint32_t half = (std::uint32_t(partial) >> shift) & 0xFFFFu;
        if (half != 0xFFFFu)
            result = (result & ~(0xFFFFu << shift)) | (half << shift);
    }
    field = std::int32_t(result);
}

template <class T> Archive::ConstObjectPtr<T> findTarget(std::uint32_t id)
{
    if (!Archive::getArray(getArrayIdForType<T>()))
        return Archive::ConstObjectPtr<T>();
    return Archive::ConstObjectPtr<T>::findCurrent(id);
}

std::int32_t asInt(std::uint32_t id)
{
    return id == Archive::INVALID_OBJECT ? -1 : std::int32_t(id);
}

} // namespace

TimelineEl::TimelineEl(const QByteArray& bytes)
{
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    BinaryInStream in(&buffer);
    read(in);
}

QByteArray TimelineEl::toByteArray() const
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    BinaryOutStream out(InStream::NoVersion, &buffer);
    write(out);
    return bytes;
}

bool TimelineEl::firstTargetKindIs(std::initializer_list<std::uint8_t> kinds) const
{
    // An element without targets counts as one whose first target has kind 0.
    const std::uint8_t first = linkedRows.empty() ? 0 : linkedRows.begin()->kind();
    for (std::uint8_t kind : kinds) {
        if (kind == first)
            return true;
    }
    return false;
}

bool TimelineEl::pixelMatrixFrameArray() const
{
    const std::int32_t t = type();
    if (hasFrameArrayUnlessController(t))
        return !firstTargetKindIs({controllerTargetKind, thirteenTargetKind});
    if (t == MediaPresetType)
        return !firstTargetKindIs({controllerTargetKind, thirteenTargetKind, nineteenTargetKind});
    return false;
}

bool TimelineEl::usesFrameArray() const
{
    return type() == RecordingPresetType || pixelMatrixFrameArray();
}

std::int32_t TimelineEl::getPixelMatrixId() const
{
    if (linkedRows.size() != 1)
        return -1;
    const FixOrGroupKey& key = *linkedRows.begin();
    switch (key.kind()) {
    case FixOrGroupKey::PixelMatrix:
        return std::int32_t(key.id());
    case FixOrGroupKey::Group: {
        const auto group = findTarget<Group>(key.id());
        return group ? asInt(group->getPixelMatrixId()) : -1;
    }
    case spaceTargetKind: {
        const auto space = findTarget<Space>(key.id());
        return space ? asInt(space->getPixelMatrixId()) : -1;
    }
    default:
        return -1;
    }
}

std::uint64_t TimelineEl::getUsedObject() const
{
    if (pixelMatrixFrameArray())
        return (std::uint64_t(std::uint32_t(getPixelMatrixId())) << 32) | pixelMatrixArray;
    if (type() == RecordingPresetType)
        return (std::uint64_t(std::uint32_t(getDmxRecordingId())) << 32) | dmxRecordingArray;
    return ~std::uint64_t(0);
}

std::int32_t TimelineEl::getDmxRecordingId() const
{
    if (type() != RecordingPresetType || !value.record())
        return -1;
    return value.record()->recordingId();
}

bool TimelineEl::frameArrayDiffers(const TimelineEl& other) const
{
    return value.frameArrayDiffers(other.value);
}

void TimelineEl::mergeMixed(const TimelineEl& other)
{
    if (value.type() != other.value.type()) {
        value.setType(NoPresetType);
        return;
    }
    linkedRows.insert(other.linkedRows.begin(), other.linkedRows.end());
    if (value.type() != NoPresetType) {
        mergeNumber(xfadePath, other.xfadePath);
        mergeNumber(skewType, other.skewType);
        mergeNumber(skewSteps, other.skewSteps);
        mergeNumber(skewGroupSize, other.skewGroupSize);
        if (is2DPresetType(std::uint32_t(value.type())))
            mergeHalves(skewDirection, other.skewDirection);
        else
            mergeNumber(skewDirection, other.skewDirection);
    }
    mergeNumber(sixthValue, other.sixthValue);
    value.mergeMixed(other.value);
}

void TimelineEl::applyDefined(const TimelineEl& partial)
{
    const std::int32_t partialType = partial.value.type();
    if (partialType != value.type() && partialType != NoPresetType)
        return;
    applyNumber(xfadePath, partial.xfadePath);
    applyNumber(skewType, partial.skewType);
    applyNumber(skewSteps, partial.skewSteps);
    applyNumber(skewGroupSize, partial.skewGroupSize);
    applyNumber(sixthValue, partial.sixthValue);
    if (is2DPresetType(std::uint32_t(value.type())))
        applyHalves(skewDirection, partial.skewDirection);
    else
        applyNumber(skewDirection, partial.skewDirection);
    if (partialType != NoPresetType)
        value.applyDefined(partial.value);
}

bool TimelineEl::operator==(const TimelineEl& other) const
{
    return linkedRows == other.linkedRows && xfadePath == other.xfadePath &&
           skewType == other.skewType && skewDirection == other.skewDirection &&
           skewSteps == other.skewSteps && skewGroupSize == other.skewGroupSize &&
           sixthValue == other.sixthValue && value == other.value;
}

void TimelineEl::write(OutStream& out) const
{
    Archive::writeValue(out, linkedRows);
    out << quint32(xfadePath) << quint32(skewType) << quint32(skewDirection) << quint32(skewSteps)
        << quint32(skewGroupSize) << quint32(sixthValue);
    value.write(out);
}

void TimelineEl::readTargets(InStream& in)
{
    Archive::readValue(in, linkedRows);
    if (in.version > lastVersionWithUnsetControllerKeys)
        return;
    bool removed = false;
    for (auto it = linkedRows.begin(); it != linkedRows.end();) {
        if (it->kind() == nineteenTargetKind && it->id() == unsetTargetId) {
            it = linkedRows.erase(it);
            removed = true;
        } else {
            ++it;
        }
    }
    if (removed)
        linkedRows.insert(FixOrGroupKey::fromValue(defaultNineteenTarget));
}

void TimelineEl::read(InStream& in)
{
    const quint16 version = in.version;
    quint32 storedType = quint32(NoPresetType);
    if (version <= lastVersionWithLeadingPresetType) {
        in >> storedType;
        in.throwIfFailed();
    }
    readTargets(in);

    quint32 numbers[5] = {};
    for (quint32& number : numbers)
        in >> number;
    in.throwIfFailed();
    xfadePath = std::int32_t(numbers[0]);
    skewType = std::int32_t(numbers[1]);
    skewDirection = std::int32_t(numbers[2]);
    skewSteps = std::int32_t(numbers[3]);
    skewGroupSize = std::int32_t(numbers[4]);
    if (version <= lastVersionWithMirroredWipeAngle)
        skewDirection = withLowHalf(skewDirection, mirroredAngle(std::uint16_t(skewDirection)));

    clearLegacyElementColours(in);
    if (version <= lastVersionWithLeadingPresetType)
        readLegacyElementColours(in);
    sixthValue = -1;
    if (version >= firstVersionWithSixthValue) {
        quint32 sixth = 0;
        in >> sixth;
        in.throwIfFailed();
        sixthValue = std::int32_t(sixth);
    }

    if (version >= firstVersionWithTrailingType) {
        in >> storedType;
        in.throwIfFailed();
    }
    value.setStoredType(std::int32_t(storedType));
    if (version >= firstVersionWithTrailingType && version <= lastVersionWithElementColours)
        readLegacyElementColours(in);
    if (version >= firstVersionWithTemplateId) {
        quint16 templateId = 0;
        in >> templateId;
        in.throwIfFailed();
        value.setPresetTemplateId(templateId);
    }
    try {
        value.readPayload(in, std::int32_t(storedType));
    } catch (...) {
        clearLegacyElementColours(in);
        throw;
    }
    clearLegacyElementColours(in);
}
