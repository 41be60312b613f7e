#include "model/touch_station.h"

#include "archive/in_stream.h"
#include "archive/model_factory_registrar.h"
#include "archive/out_stream.h"
#include "archive/stream_containers.h"

#include <QChar>

#include <algorithm>

namespace {

const Archive::ModelFactoryRegistrar
    touchStationRegistrar(TouchStation::staticTypeCode(),
                          &Archive::newInstance<TouchStation, Archive::ObjectBase>);

// Archive versions at which the touch station's layout changed.
constexpr quint16 firstVersionWithSkinIds = 355;
constexpr quint16 lastVersionWithSkinWord = 381;
constexpr quint16 firstVersionWithSkinTagSet = 733;
constexpr quint16 lastVersionWithDisplayPair = 526;
constexpr quint16 lastVersionWithDisplayExtras = 369;
constexpr quint16 firstVersionWithTheme = 375;
constexpr quint16 firstVersionWithPageNames = 403;
constexpr quint16 firstVersionWithImages = 465;
constexpr quint16 firstVersionWithMobilePairing = 528;
constexpr quint16 firstVersionWithSimulationOrientation = 530;
constexpr quint16 firstVersionWithSettingsShortcut = 531;
constexpr quint16 firstVersionWithTagSetDisplayMode = 732;
constexpr quint16 firstVersionWithVisibleTagSets = 734;

} // namespace

bool TouchStation::isValidAccessCode(const QString& code)
{
    return code.size() >= minimumAccessCodeDigits && code.size() <= maximumAccessCodeDigits &&
           std::all_of(code.begin(), code.end(),
                       [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
}

bool TouchStation::setAccessCodeRequired(bool required)
{
    if (required && !isValidAccessCode(getAccessCode()))
        return false;
    m_accessCodeRequired = required;
    return true;
}

QString TouchStation::getAccessCode() const
{
    if (m_accessCodeDigits <= 0)
        return QString();
    return QString::number(m_accessCodeValue).rightJustified(m_accessCodeDigits, QLatin1Char('0'));
}

void TouchStation::setAccessCode(const QString& code)
{
    bool isNumber = false;
    const int value = code.toInt(&isNumber, 10);
    m_accessCodeDigits = code.size();
    m_accessCodeValue = isNumber ? value : 0;
    if (!isValidAccessCode(getAccessCode()))
        m_accessCodeRequired = false;
}

void TouchStation::setPageNames(const PageNames& names)
{
    m_pageNames.clear();
    for (const auto& entry : names) {
        if (!entry.second.isEmpty())
            m_pageNames.insert(entry);
    }
}

QUuid TouchStation::getImageResource(std::uint8_t slot) const
{
    const auto found = m_images.find(slot);
    return found == m_images.end() ? QUuid() : found->second.resourceId;
}

void TouchStation::setImageResource(std::uint8_t slot, const QUuid& resourceId)
{
    m_images[slot].resourceId = resourceId;
}

QString TouchStation::getImagePath(std::uint8_t slot) const
{
    const auto found = m_images.find(slot);
    return found == m_images.end() ? QString() : found->second.sourcePath;
}

void TouchStation::setImagePath(std::uint8_t slot, const QString& path)
{
    m_images[slot].sourcePath = path;
}

void TouchStation::streamOut(OutStream& out) const
{
    Station::streamOut(out);
    Archive::StreamDetail::writeSequence(out, Archive::Codes::List, m_pageSets);
    out << static_cast<quint8>(m_defaultSkin) << static_cast<quint32>(m_skinTagSetId);
    Archive::writeValue(out, m_taggedSkins);
    out << static_cast<quint8>(m_reservedLevel) << m_reservedFlag << m_wakeOnProximityDetection
        << m_accessCodeRequired << static_cast<qint32>(m_accessCodeValue)
        << static_cast<qint32>(m_accessCodeDigits);
    Archive::writeValue(out, std::pair<QUuid, quint32>(m_theme.first, m_theme.second));
    Archive::writeValue(out, m_pageNames);
    Archive::writeValue(out, m_images);
    out << m_mobilePairingAllowed << static_cast<quint8>(m_simulationOrientation)
        << m_simulationUsesPhysicalOrientation << m_settingsShortcutVisible
        << static_cast<qint32>(m_tagSetDisplayMode) << m_visibleTagSets;
}

void TouchStation::readSkins(InStream& in)
{
    if (in.version >= firstVersionWithSkinIds) {
        quint8 skin = 0;
        in >> skin;
        Archive::StreamDetail::checkElement(in);
        m_defaultSkin = skin;
    } else {
        QString droppedSkinName;
        in >> droppedSkinName;
    }
    if (in.version <= lastVersionWithSkinWord) {
        quint32 dropped = 0;
        in >> dropped;
    }
    if (in.version >= firstVersionWithSkinTagSet) {
        quint32 tagSet = 0;
        in >> tagSet;
        Archive::StreamDetail::checkElement(in);
        m_skinTagSetId = tagSet;
    }
    if (in.version >= firstVersionWithSkinIds) {
        Archive::readValue(in, m_taggedSkins);
    } else {
        std::map<quint32, QString> droppedSkinNames;
        Archive::readValue(in, droppedSkinNames);
    }
    if (in.version <= lastVersionWithDisplayPair) {
        bool droppedFlag = false;
        quint32 droppedWord = 0;
        in >> droppedFlag >> droppedWord;
        if (in.version <= lastVersionWithDisplayExtras) {
            quint16 droppedShort = 0;
            quint8 droppedByte = 0;
            in >> droppedShort >> droppedByte;
        }
    }
    Archive::StreamDetail::checkElement(in);
}

void TouchStation::streamIn(InStream& in)
{
    Station::streamIn(in);
    Archive::StreamDetail::readSequence<PageSet>(in, Archive::Codes::List, m_pageSets);
    readSkins(in);
    quint8 level = 0;
    bool flag = false, wake = false, required = false;
    qint32 value = 0, digits = 0;
    in >> level >> flag >> wake >> required >> value >> digits;
    Archive::StreamDetail::checkElement(in);
    m_reservedLevel = level;
    m_reservedFlag = flag;
    m_wakeOnProximityDetection = wake;
    m_accessCodeRequired = required;
    m_accessCodeValue = value;
    m_accessCodeDigits = digits;
    readLaterFields(in);
    Archive::StreamDetail::checkElement(in);
}

// The fields added after the access code, each from its own version on; an older archive ends
// before the first it lacks.
void TouchStation::readLaterFields(InStream& in)
{
    if (in.version < firstVersionWithTheme)
        return;
    std::pair<QUuid, quint32> theme;
    Archive::readValue(in, theme);
    m_theme = ThemeKey(theme.first, theme.second);
    if (in.version < firstVersionWithPageNames)
        return;
    PageNames names;
    Archive::readValue(in, names);
    setPageNames(names);
    if (in.version < firstVersionWithImages)
        return;
    Archive::readValue(in, m_images);
    if (in.version < firstVersionWithMobilePairing)
        return;
    in >> m_mobilePairingAllowed;
    if (in.version < firstVersionWithSimulationOrientation)
        return;
    quint8 orientation = 0;
    in >> orientation >> m_simulationUsesPhysicalOrientation;
    m_simulationOrientation = Touch::Orientation(orientation);
    if (in.version < firstVersionWithSettingsShortcut)
        return;
    in >> m_settingsShortcutVisible;
    if (in.version < firstVersionWithTagSetDisplayMode)
        return;
    qint32 mode = 0;
    in >> mode;
    Archive::StreamDetail::checkElement(in);
    m_tagSetDisplayMode = Touch::TagSetDisplayMode(mode);
    if (in.version < firstVersionWithVisibleTagSets)
        return;
    in >> m_visibleTagSets;
}

TouchStation* TouchStation::clone() const
{
    auto* copy = new TouchStation(*this);
    copy->id = Archive::INVALID_OBJECT;
    return copy;
}
