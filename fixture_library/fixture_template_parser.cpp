#include "fixture_library/fixture_template_parser.h"

#include "fixture_library/fixture_library.h"

#include "zelkor_core/bound_member_func.h"

namespace TemplateTag = FixtureTemplateTags;

namespace {

constexpr std::uint32_t legacySizeFactor = 10;

// Enumeration texts match exactly; an unknown text is ignored.
void parseEnumeration(const QXmlStreamAttribute& attribute, FixtureTemplateBuilder& builder,
                      std::uint32_t code, const std::map<std::uint32_t, QString>& texts,
                      std::bitset<TemplateTag::CodeCount>& seen)
{
    const QStringRef value = attribute.value();
    if (value.isEmpty())
        return;
    for (const auto& [number, text] : texts)
        if (value == text) {
            builder.setValue(int(code), uint(number));
            seen.set(code);
            return;
        }
}

} // namespace

FixtureTemplateParser::FixtureTemplateParser(const FixtureLibrary* library) : m_library(library) {}

void FixtureTemplateParser::bindElement(
    ElementTable& table, std::uint32_t code,
    void (FixtureTemplateParser::*member)(QXmlStreamReader&, FixtureTemplateBuilder&))
{
    table[fixtureTemplateTagName(code)] =
        Zelkor::Detail::BoundMemberFunc<FixtureTemplateParser, void, QXmlStreamReader&,
                                        FixtureTemplateBuilder&>(this, member);
}

void FixtureTemplateParser::setSource(FixtureTemplateBuilder& builder, const FixtureModelKey& key)
{
    if (m_library)
        builder.setSourceFixture(*m_library, key);
}

void FixtureTemplateParser::parse(QXmlStreamReader& reader, FixtureTemplateBuilder& builder)
{
    AttributeTable attributes;
    makeStringParser(attributes, TemplateTag::Name);
    attributes[fixtureTemplateTagName(TemplateTag::SourceKey)] =
        [this](const QXmlStreamAttribute& attribute, FixtureTemplateBuilder& target) {
            FixtureModelKey key;
            if (!key.fromString(attribute.value().toString()))
                return;
            setSource(target, key);
            m_seen.set(TemplateTag::SourceKey);
        };
    if (streamVersion >= 3)
        attributes[fixtureTemplateTagName(TemplateTag::SourceUuid)] =
            [this](const QXmlStreamAttribute& attribute, FixtureTemplateBuilder& target) {
                const QUuid uuid(attribute.value().toString());
                const FixtureModel* model =
                    uuid.isNull() || !m_library ? nullptr : m_library->findFixtureModelByUuid(uuid);
                if (!model)
                    return;
                setSource(target, model->spec().key);
                m_seen.set(TemplateTag::SourceKey);
                m_seen.set(TemplateTag::SourceUuid);
            };
    for (const std::uint32_t code : {TemplateTag::SourceManuId, TemplateTag::SourceTypeId})
        attributes[fixtureTemplateTagName(code)] =
            [this, code](const QXmlStreamAttribute& attribute, FixtureTemplateBuilder&) {
                bool ok = false;
                const uint number = attribute.value().toUInt(&ok);
                if (!ok)
                    return;
                (code == TemplateTag::SourceManuId ? m_legacyManufacturer : m_legacyType) =
                    std::uint16_t(number);
                m_seen.set(code);
            };

    ElementTable elements;
    makeStringParser(elements, TemplateTag::ElementName);
    makeUintParsers(elements, TemplateTag::ElementSize,
                    {TemplateTag::ElementWidth, TemplateTag::ElementHeight});
    makeUintParsers(elements, TemplateTag::Gap, {TemplateTag::Horizontal, TemplateTag::Vertical});
    bindElement(elements, TemplateTag::ArrayParameters,
                &FixtureTemplateParser::parseArrayParameters);
    bindElement(elements, TemplateTag::Patch, &FixtureTemplateParser::parsePatch);
    makeStringParser(elements, TemplateTag::Uuid);

    parseAttributes(reader, builder, attributes);
    parseElements(reader, builder, elements);

    if (m_seen.test(TemplateTag::SourceManuId) && m_seen.test(TemplateTag::SourceTypeId) &&
        !m_seen.test(TemplateTag::SourceKey)) {
        setSource(builder, FixtureModelKey::fromPackedIds(m_legacyManufacturer, m_legacyType));
        m_seen.set(TemplateTag::SourceKey);
    }
    if (streamVersion <= 1)
        upgradeSizes(builder);
}

// Older files measure sizes and gaps in units ten times larger; an unset size stays unset.
void FixtureTemplateParser::upgradeSizes(FixtureTemplateBuilder& builder)
{
    for (const int id :
         {FixtureTemplateBuilder::ElementWidth, FixtureTemplateBuilder::ElementHeight,
          FixtureTemplateBuilder::GapHorizontal, FixtureTemplateBuilder::GapVertical}) {
        const std::uint32_t value = builder.value(id).toUInt();
        if (value != FixtureTemplateParameters::unset)
            builder.setValue(id, uint(value * legacySizeFactor));
    }
}

void FixtureTemplateParser::parseArrayParameters(QXmlStreamReader& reader,
                                                 FixtureTemplateBuilder& builder)
{
    m_seen.set(TemplateTag::ArrayParameters);
    ElementTable elements;
    makeUintParsers(elements, TemplateTag::Dimensions, {TemplateTag::Width, TemplateTag::Height});
    makeUintParser(elements, TemplateTag::StartOffset);
    makeUintParser(elements, TemplateTag::ElementCount);
    bindElement(elements, TemplateTag::Flow, &FixtureTemplateParser::parseFlow);
    parseElements(reader, builder, elements);
}

void FixtureTemplateParser::parsePatch(QXmlStreamReader& reader, FixtureTemplateBuilder& builder)
{
    m_seen.set(TemplateTag::Patch);
    ElementTable elements;
    makeUintParser(elements, TemplateTag::Spacing);
    makeUintParser(elements, TemplateTag::ElementsPerPoint);
    makeUintParser(elements, TemplateTag::PointCount);
    parseElements(reader, builder, elements);
}

void FixtureTemplateParser::parseFlow(QXmlStreamReader& reader, FixtureTemplateBuilder& builder)
{
    m_seen.set(TemplateTag::Flow);
    AttributeTable attributes;
    attributes[fixtureTemplateTagName(TemplateTag::StartPosition)] =
        [this](const QXmlStreamAttribute& attribute, FixtureTemplateBuilder& target) {
            parseEnumeration(attribute, target, TemplateTag::StartPosition,
                             TemplateTag::cornerTexts(), m_seen);
        };
    attributes[fixtureTemplateTagName(TemplateTag::Direction)] =
        [this](const QXmlStreamAttribute& attribute, FixtureTemplateBuilder& target) {
            parseEnumeration(attribute, target, TemplateTag::Direction,
                             TemplateTag::directionTexts(), m_seen);
        };
    parseAttributes(reader, builder, attributes);
    if (!reader.hasError())
        reader.skipCurrentElement();
}

void FixtureTemplateParser::makeUintParser(ElementTable& table, std::uint32_t code)
{
    table[fixtureTemplateTagName(code)] = [this, code](QXmlStreamReader& reader,
                                                       FixtureTemplateBuilder& builder) {
        const QString text = reader.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
        bool ok = false;
        const uint number = text.toUInt(&ok);
        if (reader.hasError() || !ok)
            return;
        builder.setValue(int(code), number);
        m_seen.set(code);
    };
}

void FixtureTemplateParser::makeUintParser(AttributeTable& table, std::uint32_t code)
{
    table[fixtureTemplateTagName(code)] = [this, code](const QXmlStreamAttribute& attribute,
                                                       FixtureTemplateBuilder& builder) {
        bool ok = false;
        const uint number = attribute.value().toUInt(&ok);
        if (!ok)
            return;
        builder.setValue(int(code), number);
        m_seen.set(code);
    };
}

void FixtureTemplateParser::makeUintParsers(ElementTable& table, std::uint32_t code,
                                            const QList<std::uint32_t>& attributeCodes)
{
    table[fixtureTemplateTagName(code)] =
        [this, code, attributeCodes](QXmlStreamReader& reader, FixtureTemplateBuilder& builder) {
            m_seen.set(code);
            AttributeTable attributes;
            for (const std::uint32_t attributeCode : attributeCodes)
                makeUintParser(attributes, attributeCode);
            parseAttributes(reader, builder, attributes);
            if (!reader.hasError())
                reader.skipCurrentElement();
        };
}

void FixtureTemplateParser::makeStringParser(ElementTable& table, std::uint32_t code)
{
    table[fixtureTemplateTagName(code)] = [this, code](QXmlStreamReader& reader,
                                                       FixtureTemplateBuilder& builder) {
        const QString text = reader.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
        if (reader.hasError())
            return;
        builder.setValue(int(code), text);
        m_seen.set(code);
    };
}

void FixtureTemplateParser::makeStringParser(AttributeTable& table, std::uint32_t code)
{
    table[fixtureTemplateTagName(code)] = [this, code](const QXmlStreamAttribute& attribute,
                                                       FixtureTemplateBuilder& builder) {
        builder.setValue(int(code), attribute.value().toString());
        m_seen.set(code);
    };
}
