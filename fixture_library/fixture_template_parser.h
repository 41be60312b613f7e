// Reads a fixture template file into a `FixtureTemplateBuilder` by setting its properties.
// Sources are resolved through the library: "sourceKey", "sourceUuid" (stream version 3 on)
// or the legacy pair "sourceManuId"/"sourceTypeId". Files of stream version 0 and 1 carry
// element sizes and gaps ten times larger than the builder's unit.
#pragma once

#include "fixture_library/fixture_template_builder.h"
#include "fixture_library/fixture_template_tags.h"
#include "fixture_library/xml_streamer.h"

#include <QList>

#include <bitset>
#include <cstdint>

class FixtureLibrary;

class FixtureTemplateParser : public XmlStreamer<FixtureTemplateBuilder>
{
public:
    explicit FixtureTemplateParser(const FixtureLibrary* library);

    void read(QXmlStreamReader& reader, FixtureTemplateBuilder& builder) override
    {
        parse(reader, builder);
    }
    void write(QXmlStreamWriter&, const FixtureTemplateBuilder&) override {}

    // The reader stands on the root start element.
    void parse(QXmlStreamReader& reader, FixtureTemplateBuilder& builder);
    void parseArrayParameters(QXmlStreamReader& reader, FixtureTemplateBuilder& builder);
    void parsePatch(QXmlStreamReader& reader, FixtureTemplateBuilder& builder);
    void parseFlow(QXmlStreamReader& reader, FixtureTemplateBuilder& builder);

    void makeUintParser(ElementTable& table, std::uint32_t code);
    void makeUintParser(AttributeTable& table, std::uint32_t code);
    void makeUintParsers(ElementTable& table, std::uint32_t code,
                         const QList<std::uint32_t>& attributeCodes);
    void makeStringParser(ElementTable& table, std::uint32_t code);
    void makeStringParser(AttributeTable& table, std::uint32_t code);

    // Bit n: an item of code n was read (28: the source was resolved, 35: from a UUID).
    const std::bitset<FixtureTemplateTags::CodeCount>& seen() const { return m_seen; }

private:
    void bindElement(ElementTable& table, std::uint32_t code,
                     void (FixtureTemplateParser::*member)(QXmlStreamReader&,
                                                           FixtureTemplateBuilder&));
    void setSource(FixtureTemplateBuilder& builder, const FixtureModelKey& key);
    void upgradeSizes(FixtureTemplateBuilder& builder);

    const FixtureLibrary* m_library;
    std::bitset<FixtureTemplateTags::CodeCount> m_seen;
    std::uint16_t m_legacyManufacturer = 0;
    std::uint16_t m_legacyType = 0;
};
