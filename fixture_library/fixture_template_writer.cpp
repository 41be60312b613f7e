#include "fixture_library/fixture_template_writer.h"

#include "fixture_library/fixture_library.h"
#include "fixture_library/fixture_template_tags.h"

namespace Tag = FixtureTemplateTags;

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
    if (!Tag::cornerTexts().count(parameters.array.startCorner()))
        return tr("The start corner %1 of the fixture template is not one of 0 to 3.")
            .arg(parameters.array.startCorner());
    if (!Tag::directionTexts().count(parameters.array.order()))
        return tr("The flow direction %1 of the fixture template is not one of 0 to 3.")
            .arg(parameters.array.order());
    return QString();
}

// The name is always written; a source of manufacturer 100 that the library cannot find is
// named by its key, so that the file still says which type it copies.
void FixtureTemplateWriter::writeRootAttributes(QXmlStreamWriter& writer,
                                                const FixtureTemplateParameters& parameters)
{
    writer.writeAttribute(fixtureTemplateTagName(Tag::Name), parameters.name);
    const FixtureModelKey& key = parameters.sourceKey;
    if (streamVersion >= 3 && key.manuId() == FixtureModelKey::customManufacturer && m_library)
        if (const FixtureModel* model = m_library->findFixtureModel(key)) {
            writer.writeAttribute(fixtureTemplateTagName(Tag::SourceUuid),
                                  model->spec().uuid.toString());
            return;
        }
    writer.writeAttribute(fixtureTemplateTagName(Tag::SourceKey), key.toString());
}

void FixtureTemplateWriter::write(QXmlStreamWriter& writer,
                                  const FixtureTemplateParameters& parameters)
{
    writeError = checkParameters(parameters);
    if (!writeError.isEmpty())
        return;
    const CellGridLayout& array = parameters.array;
    writer.writeStartElement(fixtureTemplateTagName(Tag::FixtureTemplate));
    writeRootAttributes(writer, parameters);
    if (!parameters.elementName.isEmpty())
        writer.writeTextElement(fixtureTemplateTagName(Tag::ElementName), parameters.elementName);

    writer.writeEmptyElement(fixtureTemplateTagName(Tag::ElementSize));
    writeUnsigned(writer, Tag::ElementWidth, parameters.elementWidth);
    writeUnsigned(writer, Tag::ElementHeight, parameters.elementHeight);
    if (parameters.gapHorizontal != 0 || parameters.gapVertical != 0) {
        writer.writeEmptyElement(fixtureTemplateTagName(Tag::Gap));
        writeUnsigned(writer, Tag::Horizontal, parameters.gapHorizontal);
        writeUnsigned(writer, Tag::Vertical, parameters.gapVertical);
    }

    writer.writeStartElement(fixtureTemplateTagName(Tag::ArrayParameters));
    writer.writeEmptyElement(fixtureTemplateTagName(Tag::Dimensions));
    writeUnsigned(writer, Tag::Width, array.columns());
    writeUnsigned(writer, Tag::Height, array.rows());
    writer.writeEmptyElement(fixtureTemplateTagName(Tag::Flow));
    writer.writeAttribute(fixtureTemplateTagName(Tag::StartPosition),
                          Tag::cornerTexts().at(array.startCorner()));
    writer.writeAttribute(fixtureTemplateTagName(Tag::Direction),
                          Tag::directionTexts().at(array.order()));
    if (array.firstCell() != 0)
        writeTextElement(writer, Tag::StartOffset, array.firstCell());
    if (array.cellCount() != 0)
        writeTextElement(writer, Tag::ElementCount, array.cellCount());
    writer.writeEndElement();

    writer.writeStartElement(fixtureTemplateTagName(Tag::Patch));
    constexpr std::uint32_t unset = FixtureTemplateParameters::unset;
    if (parameters.spacing != unset)
        writeTextElement(writer, Tag::Spacing, parameters.spacing);
    if (parameters.patchMode == FixtureTemplateParameters::ElementsPerPointGiven &&
        parameters.elementsPerPoint != unset)
        writeTextElement(writer, Tag::ElementsPerPoint, parameters.elementsPerPoint);
    else if (parameters.patchMode == FixtureTemplateParameters::PointCountGiven &&
             parameters.pointCount != unset)
        writeTextElement(writer, Tag::PointCount, parameters.pointCount);
    writer.writeEndElement();

    const QUuid uuid = parameters.uuid.isNull() ? QUuid::createUuid() : parameters.uuid;
    writer.writeTextElement(fixtureTemplateTagName(Tag::Uuid), uuid.toString());
    writer.writeEndElement();
    writer.writeEndDocument();
}
