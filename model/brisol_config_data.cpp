#include "model/brisol_config_data.h"

#include "archive/in_stream.h"
#include "archive/model_factory_registrar.h"
#include "archive/out_stream.h"
#include "archive/registry.h"
#include "archive/stream_containers.h"

#include <utility>

namespace {

const Archive::ModelFactoryRegistrar
    brisolConfigDataRegistrar(BrisolConfigData::staticTypeCode(),
                              &Archive::newInstance<BrisolConfigData, Archive::ObjectBase>);

// The first entry of a repeated key wins, unlike the generic map reader's last.
BrisolConfigData::NameMap readBrisolNameMap(InStream& in)
{
    BrisolConfigData::NameMap map;
    in.readOpeningTag(Archive::Codes::Map);
    const quint32 count = Archive::StreamDetail::readCount(in);
    for (quint32 i = 0; i < count; ++i) {
        QString key;
        std::set<std::uint32_t> numbers;
        in >> key;
        Archive::readValue(in, numbers);
        Archive::StreamDetail::checkElement(in);
        map.emplace(std::move(key), std::move(numbers));
    }
    in.readClosingTag(Archive::Codes::Map);
    return map;
}

} // namespace

bool BrisolConfigData::operator==(const BrisolConfigData& other) const
{
    return firstBlob == other.firstBlob && secondBlob == other.secondBlob && text == other.text &&
           firstNameMap == other.firstNameMap && secondNameMap == other.secondNameMap &&
           thirdNameMap == other.thirdNameMap;
}

void BrisolConfigData::streamOut(OutStream& out) const
{
    out << firstBlob << secondBlob << text;
    Archive::writeValue(out, firstNameMap);
    Archive::writeValue(out, secondNameMap);
    Archive::writeValue(out, thirdNameMap);
}

void BrisolConfigData::streamIn(InStream& in)
{
    QByteArray first;
    QByteArray second;
    QString storedText;
    in >> first >> second;
    if (in.version >= 354)
        in >> storedText;
    Archive::StreamDetail::checkElement(in);
    NameMap maps[3];
    for (NameMap& map : maps)
        map = readBrisolNameMap(in);
    firstBlob = first;
    secondBlob = second;
    text = storedText;
    firstNameMap = std::move(maps[0]);
    secondNameMap = std::move(maps[1]);
    thirdNameMap = std::move(maps[2]);
}

BrisolConfigData* BrisolConfigData::clone() const
{
    auto* copy = new BrisolConfigData(*this);
    copy->id = Archive::INVALID_OBJECT;
    return copy;
}
