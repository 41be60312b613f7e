#include "model/content_target.h"

#include "archive/in_stream.h"
#include "archive/model_factory_registrar.h"
#include "archive/out_stream.h"
#include "archive/stream_containers.h"

#include <iterator>

namespace {

const Archive::ModelFactoryRegistrar contentTargetRegistrar(ContentTarget::staticTypeCode(),
                                                            &Archive::newInstance<ContentTarget>);

} // namespace

int ContentTarget::addInstance()
{
    for (int number = 0; number < maxInstances; ++number) {
        if (instances.emplace(std::uint8_t(number), ContentTargetInstance()).second)
            return number;
    }
    return -1;
}

bool ContentTarget::insertInstance(std::uint8_t number, const ContentTargetInstance& instance)
{
    return instances.emplace(number, instance).second;
}

std::optional<ContentTargetInstance> ContentTarget::instance(std::uint8_t number) const
{
    const auto it = instances.find(number);
    if (it == instances.end())
        return std::nullopt;
    return it->second;
}

std::uint32_t ContentTarget::firstInstance() const
{
    return instances.empty() ? noInstance : instances.begin()->first;
}

std::uint32_t ContentTarget::lastInstance() const
{
    return instances.empty() ? noInstance : instances.rbegin()->first;
}

std::uint32_t ContentTarget::nextInstance(std::uint8_t number) const
{
    const auto it = instances.upper_bound(number);
    return it == instances.end() ? noInstance : it->first;
}

std::uint32_t ContentTarget::previousInstance(std::uint8_t number) const
{
    const auto it = instances.lower_bound(number);
    return it == instances.begin() ? noInstance : std::prev(it)->first;
}

bool ContentTarget::operator==(const ContentTarget& other) const
{
    return ZrmTargetBase::operator==(other) && optionFlag1 == other.optionFlag1 &&
           optionFlag2 == other.optionFlag2 && optionValue == other.optionValue &&
           optionByte == other.optionByte && instances == other.instances;
}

void ContentTarget::write(OutStream& out) const
{
    out << size << static_cast<qint32>(rotation) << position << optionFlag1 << optionFlag2
        << static_cast<quint32>(optionValue) << static_cast<quint8>(optionByte);
    writeMask(out);
    Archive::writeValue(out, instances);
}

void ContentTarget::read(InStream& in)
{
    QSize storedSize;
    qint32 storedRotation = 0;
    QPointF storedPosition;
    in >> storedSize >> storedRotation >> storedPosition;
    Archive::StreamDetail::checkElement(in);
    size = storedSize;
    rotation =
        in.version <= 149 ? std::int32_t(std::int64_t(storedRotation) * 360) : storedRotation;
    position = in.version <= 174 ? positionFromCentre(storedPosition, storedSize) : storedPosition;
    if (in.version > 119) {
        in >> optionFlag1 >> optionFlag2;
        if (in.version >= 176) {
            quint32 value = 0;
            in >> value;
            optionValue = value;
        }
        if (in.version >= 300) {
            quint8 byte = 0;
            in >> byte;
            optionByte = byte;
        }
        Archive::StreamDetail::checkElement(in);
        if (in.version >= 174)
            readMask(in);
    }
    Archive::readValue(in, instances);
}
