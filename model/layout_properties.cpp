#include "model/layout_properties.h"

#include "model/background_element.h"
#include "model/legacy_streamed_data.h"

#include "archive/in_stream.h"
#include "archive/model_factory_registrar.h"
#include "archive/out_stream.h"
#include "archive/stream_containers.h"

#include <QString>
#include <QUuid>

namespace {

const Archive::ModelFactoryRegistrar
    layoutPropertiesRegistrar(LayoutProperties::staticTypeCode(),
                              &Archive::newInstance<LayoutProperties>);

// Archive versions of the background part of the record.
constexpr quint16 firstVersionWithBackgroundImageId = 13;
constexpr quint16 firstVersionWithBackgroundImageUuid = 62;
constexpr quint16 firstVersionWithBackgroundElements = 303;
// The scale that old background images were drawn at.
constexpr double legacyBackgroundScale = 10.0;

} // namespace

bool LayoutProperties::operator==(const LayoutProperties& other) const
{
    return size == other.size && backgroundColour == other.backgroundColour &&
           backgroundElementIds == other.backgroundElementIds && gridVisible == other.gridVisible &&
           gridColour == other.gridColour && gridSpacing == other.gridSpacing &&
           gridSubdivisions == other.gridSubdivisions;
}

void LayoutProperties::write(OutStream& out) const
{
    out << size << static_cast<quint32>(backgroundColour);
    Archive::writeValue(out, backgroundElementIds);
    out << gridVisible << static_cast<quint32>(gridColour) << static_cast<quint32>(gridSpacing)
        << static_cast<quint32>(gridSubdivisions);
}

void LayoutProperties::read(InStream& in)
{
    QSize extent;
    quint32 colour = 0;
    in >> extent >> colour;
    Archive::StreamDetail::checkElement(in);
    size = extent;
    backgroundColour = colour;
    if (in.version >= firstVersionWithBackgroundElements)
        Archive::readValue(in, backgroundElementIds);
    else
        readLegacyBackground(in);
    bool visible = true;
    quint32 lines = 0, spacing = 0, subdivisions = 0;
    in >> visible >> lines >> spacing >> subdivisions;
    Archive::StreamDetail::checkElement(in);
    gridVisible = visible;
    gridColour = lines;
    gridSpacing = spacing == 0 ? 1 : spacing;
    gridSubdivisions = subdivisions;
}

void LayoutProperties::readLegacyBackground(InStream& in)
{
    const auto legacy = LegacyStreamedData::fromStream(in);
    const LegacyStreamedData::ArrayObjectKey key(LegacyStreamedData::arrayIdOf(in),
                                                 LegacyStreamedData::objectIdOf(in));
    if (in.version < firstVersionWithBackgroundImageId) {
        QString discardedText;
        quint8 discardedByte = 0;
        in >> discardedText >> discardedByte;
    } else if (in.version < firstVersionWithBackgroundImageUuid) {
        quint32 imageId = 0;
        quint8 flag = 0;
        in >> imageId >> flag;
        Archive::StreamDetail::checkElement(in);
        if (legacy && imageId != 0xFFFFFFFFu)
            legacy->layoutBackgroundImages[key] = {imageId, flag};
    } else {
        QUuid imageId;
        QString imageName;
        quint8 flags = 0;
        in >> imageId >> imageName >> flags;
        Archive::StreamDetail::checkElement(in);
        if (legacy && !imageId.isNull()) {
            BackgroundElement element;
            element.setImageId(imageId);
            element.setImageName(imageName);
            element.setScale(legacyBackgroundScale);
            element.setFlags(flags);
            legacy->layoutBackgroundElements.insert_or_assign(key, element);
        }
    }
    Archive::StreamDetail::checkElement(in);
}
