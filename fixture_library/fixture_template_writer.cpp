#include "fixture_library/fixture_template_writer.h"

#include "fixture_library/fixture_library.h"
#include "fixture_library/fixture_template_tags.h"

namespace TemplateTag = FixtureTemplateTags;

namespace {

void writeUnsigned(QXmlStreamWriter& writer, std::uint32_t code, std::uint32_t value)
{
    writer.writeAttribute(fixtureTemplateTagName(code), QString::number(value));
}

void writeTextElement(QXmlStreamWriter& writer, std::uint32_t code, std::uint32_t value)
{
    writer.writeTextElement(fixtureTemplateTagName(code), QString::number(value));
}

} // namespace

FixtureTemplateWriter::FixtureTemplateWriter(const FixtureLibrary* library) : m_library(library)
{
    streamVersion = currentStreamVersion;
}

QString FixtureTemplateWriter::checkParameters(const FixtureTemplateParameters& parameters)
{
    if (!TemplateTag::cornerTexts().count(parameters.array.startCorner()))
        return tr("The start corner %1 of the fixture template is not one of 0 to 3.")
            .arg(parameters.array.startCorner());
    if (!TemplateTag::directionTexts().count(parameters.array.order()))
        return tr("The flow direction %1 of the fixture template is not one of 0 to 3.")
            .arg(parameters.array.order());
    return QString();
}

// The name is always written; a source of manufacturer 100 that the library cannot find is
// named by its key, so that the file still says which type it copies.
void FixtureTemplateWriter::writeRootAttributes(QXmlStreamWriter& writer,
                                                const FixtureTemplateParameters& parameters)
{
    writer.writeAttribute(fixtureTemplateTagName(TemplateTag::Name), parameters.name);
    const FixtureModelKey& key = parameters.sourceKey;
    if (streamVersion >= 3 && key.manuId() == FixtureModelKey::customManufacturer && m_library)
        if (const FixtureModel* model = m_library->findFixtureModel(key)) {
            writer.writeAttribute(fixtureTemplateTagName(TemplateTag::SourceUuid),
                                  model->spec().uuid.toString());
            return;
        }
    writer.writeAttribute(fixtureTemplateTagName(TemplateTag::SourceKey), key.toString());
}

void FixtureTemplateWriter::write(QXmlStreamWriter& writer,
                                  const FixtureTemplateParameters& parameters)
{
    writeError = checkParameters(parameters);
    if (!writeError.isEmpty())
        return;
    const CellGridLayout& array = parameters.array;
    writer.writeStartElement(fixtureTemplateTagName(TemplateTag::FixtureTemplate));
    writeRootAttributes(writer, parameters);
    if (!parameters.elementName.isEmpty())
        writer.writeTextElement(fixtureTemplateTagName(TemplateTag::ElementName),
                                parameters.elementName);

    writer.writeEmptyElement(fixtureTemplateTagName(TemplateTag::ElementSize));
    writeUnsigned(writer, TemplateTag::ElementWidth, parameters.elementWidth);
    writeUnsigned(writer, TemplateTag::ElementHeight, parameters.elementHeight);
    if (parameters.gapHorizontal != 0 || parameters.gapVertical != 0) {
        writer.writeEmptyElement(fixtureTemplateTagName(TemplateTag::Gap));
        writeUnsigned(writer, TemplateTag::Horizontal, parameters.gapHorizontal);
        writeUnsigned(writer, TemplateTag::Vertical, parameters.gapVertical);
    }

    writer.writeStartElement(fixtureTemplateTagName(TemplateTag::ArrayParameters));
    writer.writeEmptyElement(fixtureTemplateTagName(TemplateTag::Dimensions));
    writeUnsigned(writer, TemplateTag::Width, array.columns());
    writeUnsigned(writer, TemplateTag::Height, array.rows());
    writer.writeEmptyElement(fixtureTemplateTagName(TemplateTag::Flow));
    writer.writeAttribute(fixtureTemplateTagName(TemplateTag::StartPosition),
                          TemplateTag::cornerTexts().at(array.startCorner()));
    writer.writeAttribute(fixtureTemplateTagName(TemplateTag::Direction),
                          TemplateTag::directionTexts().at(array.order()));
    if (array.firstCell() != 0)
        writeTextElement(writer, TemplateTag::StartOffset, array.firstCell());
    if (array.cellCount() != 0)
        writeTextElement(writer, TemplateTag::ElementCount, array.cellCount());
    writer.writeEndElement();

    writer.writeStartElement(fixtureTemplateTagName(TemplateTag::Patch));
    constexpr std::uint32_t unset = FixtureTemplateParameters::unset;
    if (parameters.spacing != unset)
        writeTextElement(writer, TemplateTag::Spacing, parameters.spacing);
    if (parameters.patchMode == FixtureTemplateParameters::ElementsPerPointGiven &&
        parameters.elementsPerPoint != unset)
        writeTextElement(writer, TemplateTag::ElementsPerPoint, parameters.elementsPerPoint);
    else if (parameters.patchMode == FixtureTemplateParameters::PointCountGiven &&
             parameters.pointCount != unset)
        writeTextElement(writer, TemplateTag::PointCount, parameters.pointCount);
    writer.writeEndElement();

    const QUuid uuid = parameters.uuid.isNull() ? QUuid::createUuid() : parameters.uuid;
    writer.writeTextElement(fixtureTemplateTagName(TemplateTag::Uuid), uuid.toString());
    writer.writeEndElement();
    writer.writeEndDocument();
}
