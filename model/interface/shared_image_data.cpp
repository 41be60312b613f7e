#include "model/interface/shared_image_data.h"

#include "archive/in_stream.h"
#include "archive/model_factory_registrar.h"
#include "archive/out_stream.h"
#include "archive/stream_containers.h"

namespace {

const Archive::ModelFactoryRegistrar
    sharedImageDataRegistrar(SharedImageData::staticTypeCode(),
                             &Archive::newInstance<SharedImageData>);

constexpr std::int32_t sharedImageTableSize = 200;

} // namespace

SharedImageData SharedImageData::copy() const
{
    return SharedImageData(std::make_shared<ImageData>(data ? *data : ImageData()));
}

int SharedImageData::addTo(std::map<std::int32_t, SharedImageData>& table,
                           const SharedImageData& image)
{
    std::int32_t index = 0;
    for (const auto& entry : table) {
        if (entry.first != index)
            break;
        ++index;
    }
    if (index >= sharedImageTableSize)
        return -1;
    table.emplace(index, image);
    return index;
}

void SharedImageData::write(OutStream& out) const
{
    Archive::writeValue(out, data ? *data : ImageData());
}

void SharedImageData::read(InStream& in)
{
    if (!data)
        data = std::make_shared<ImageData>();
    Archive::readValue(in, *data);
}
