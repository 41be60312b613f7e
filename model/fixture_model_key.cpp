#include "model/fixture_model_key.h"

#include "archive/in_stream.h"
#include "archive/model_factory_registrar.h"
#include "archive/out_stream.h"
#include "archive/stream_containers.h"

#include <QRegularExpression>

namespace {

const Archive::ModelFactoryRegistrar
    fixtureModelKeyRegistrar(FixtureModelKey::staticTypeCode(),
                             &Archive::newInstance<FixtureModelKey>);

std::uint32_t pack(std::uint32_t manuId, std::uint32_t modelId, std::uint32_t modeId)
{
    return (manuId & 0x7FFF) | ((modelId & 0x3FF) << 15) | ((modeId & 0x7F) << 25);
}

struct KeyPatterns
{
    QRegularExpression three{QStringLiteral("^fmk:(\\d+)/(\\d+)/(\\d+)$")};
    QRegularExpression two{QStringLiteral("^fmk:(\\d+)/(\\d+)$")};
    QRegularExpression bare{QStringLiteral("^(\\d+)/(\\d+)$")};
    QRegularExpression single{QStringLiteral("^(\\d+)$")};
};

const KeyPatterns& patterns()
{
    static const KeyPatterns compiled;
    return compiled;
}

// A decimal number cut to its low 32 bits (longer digit strings keep their low bits too).
std::uint32_t number(const QRegularExpressionMatch& match, int group)
{
    std::uint32_t value = 0;
    for (QChar digit : match.capturedRef(group))
        value = value * 10u + static_cast<std::uint32_t>(digit.digitValue());
    return value;
}

} // namespace

FixtureModelKey::FixtureModelKey(std::uint16_t manuId, std::uint16_t modelId, std::uint16_t modeId)
    : m_value(pack(manuId, modelId, modeId))
{
}

FixtureModelKey FixtureModelKey::fromValue(std::uint32_t value)
{
    FixtureModelKey key;
    key.m_value = value;
    return key;
}

FixtureModelKey FixtureModelKey::fromPackedIds(std::uint16_t manuId, std::uint16_t packed)
{
    return FixtureModelKey(manuId & 0x7FFF, (packed >> 6) & 0x3FF, packed & 0x3F);
}

FixtureModelKey FixtureModelKey::aliasKey()
{
    return FixtureModelKey(customManufacturer, anyModel, anyMode);
}

void FixtureModelKey::setManuId(std::uint16_t manuId)
{
    m_value = pack(manuId, modelId(), modeId());
}

void FixtureModelKey::setModelId(std::uint16_t modelId)
{
    m_value = pack(manuId(), modelId, modeId());
}

void FixtureModelKey::setModeId(std::uint16_t modeId)
{
    m_value = pack(manuId(), modelId(), modeId);
}

FixtureModelKey FixtureModelKey::toManufacturerKey() const
{
    return FixtureModelKey(manuId(), anyModel, anyMode);
}

bool FixtureModelKey::remapLegacy()
{
    if (!isValid() || manuId() != 0)
        return false;
    const std::uint16_t model = modelId();
    const std::uint16_t mode = modeId();
    const bool pairs = (model == 17 && (mode == 4 || mode == 5)) ||
                       (model == 11 && (mode == 2 || mode == 3)) ||
                       (model == 83 && (mode == 2 || mode == 3));
    if (pairs)
        setModeId(64 + mode % 2);
    else if (model == 12 && mode >= 6 && mode <= 9)
        setModeId(mode + 58);
    else
        return false;
    return true;
}

QString FixtureModelKey::toString() const
{
    return QStringLiteral("fmk:%1/%2/%3").arg(manuId()).arg(modelId()).arg(modeId());
}

bool FixtureModelKey::fromString(const QString& text)
{
    const KeyPatterns& p = patterns();
    QRegularExpressionMatch match = p.three.match(text);
    if (match.hasMatch()) {
        m_value = pack(number(match, 1), number(match, 2), number(match, 3));
        return true;
    }
    match = p.two.match(text);
    if (!match.hasMatch())
        match = p.bare.match(text);
    if (match.hasMatch()) {
        *this = fromPackedIds(std::uint16_t(number(match, 1)), std::uint16_t(number(match, 2)));
        return true;
    }
    match = p.single.match(text);
    if (match.hasMatch()) {
        const std::uint32_t value = number(match, 1);
        *this = fromPackedIds(std::uint16_t(value >> 16), std::uint16_t(value & 0xFFFF));
        return true;
    }
    return false;
}

void FixtureModelKey::write(OutStream& out) const
{
    out << static_cast<quint16>(manuId()) << static_cast<quint16>(modelId())
        << static_cast<quint16>(modeId());
}

void FixtureModelKey::read(InStream& in)
{
    quint16 manu = 0, second = 0;
    in >> manu >> second;
    if (in.version >= 266) {
        quint16 mode = 0;
        in >> mode;
        m_value = pack(manu, second, mode);
    } else {
        *this = fromPackedIds(manu, second);
    }
}

FixtureModelKey FixtureModelKey::streamInKey(InStream& in)
{
    FixtureModelKey key;
    if (in.version >= 264) {
        Archive::readValue(in, key);
        return key;
    }
    quint16 manu = 0, packed = 0;
    in >> manu >> packed;
    return fromPackedIds(manu, packed);
}

void FixtureModelKey::streamOutKey(OutStream& out, const FixtureModelKey& key)
{
    Archive::writeValue(out, key);
}
