#include "model/interface/interface_page_switcher.h"

#include "protocols/device_types.h"

#include "archive/in_stream.h"
#include "archive/model_factory_registrar.h"
#include "archive/out_stream.h"
#include "archive/stream_containers.h"

#include <algorithm>
#include <iterator>

namespace {

const Archive::ModelFactoryRegistrar interfacePageSwitcherRegistrar(
    InterfacePageSwitcher::staticTypeCode(),
    &Archive::newInstance<InterfacePageSwitcher, Archive::ObjectBase>);

constexpr quint16 firstSwitcherVersionWithTaggedUserId = 300;
constexpr quint16 firstSwitcherVersionWithUserId = 14;
constexpr quint16 lastSwitcherVersionWithExtraWord = 3;
constexpr quint16 firstSwitcherVersionWithFontFamily = 76;

// Transparent black at both ends, a dark grey at 0.3, as the gradient reader makes stop colours
// from ARGB words.
Gradient defaultSwitcherGradient()
{
    const RGBData clear(0, 0, 0, 0, 0x80, RGBData::AllChannels);
    const RGBData grey(63, 63, 63, 0, 0x80, RGBData::AllChannels);
    Gradient gradient;
    gradient.setStops({{0.0, clear}, {0.3, grey}, {1.0, clear}});
    return gradient;
}

constexpr int switcherItemType = 5;

Gradient gradientOfThemeValue(const QVariant& value)
{
    static const int registered = qRegisterMetaType<Gradient>("Gradient");
    if (value.userType() == registered)
        return value.value<Gradient>();
    QVariant converted = value;
    return converted.convert(registered) ? converted.value<Gradient>() : Gradient();
}

QString textOfThemeValue(const QVariant& value)
{
    return value.toString();
}

// The rule of `takeThemeValue` for fields compared in their own type after a conversion.
template <class T>
void takeConvertedThemeField(const InterfaceTheme& newTheme, const InterfaceTheme* oldTheme,
                             const char* key, T (*convert)(const QVariant&), T& field)
{
    const QString name = QLatin1String(key);
    const QVariant& offered = newTheme.themeValue(switcherItemType, name);
    if (!offered.isValid())
        return;
    if (oldTheme) {
        const QVariant& before = oldTheme->themeValue(switcherItemType, name);
        if (!before.isValid() || convert(before) != field)
            return;
    }
    field = convert(offered);
}

} // namespace

InterfaceGridMetrics InterfacePageSwitcher::gridMetrics(const QSize& screenSize)
{
    switch (screenClass(screenSize)) {
    case 'u':
        return {8, 6, 90, 78};
    case 'v':
        return {13, 11, 77, 67};
    default:
        return {10, 6, 48, 42};
    }
}

int InterfacePageSwitcher::extentInCells(std::int32_t placement, std::int32_t style,
                                         const QSize& screenSize)
{
    if (style == 0)
        return 0;
    const InterfaceGridMetrics metrics = gridMetrics(screenSize);
    switch (placement) {
    case 1:
    case 3:
        return style == 1 ? metrics.gridColumns : metrics.gridRows;
    case 2:
    case 4:
        return style == 1 ? metrics.gridRows : metrics.gridColumns;
    default:
        return 0;
    }
}

void InterfacePageSwitcher::applyTheme(const InterfaceTheme& newTheme,
                                       const InterfaceTheme* oldTheme)
{
    const auto take = [&](const char* key, auto& field) {
        takeThemeField(newTheme, oldTheme, switcherItemType, key, field);
    };
    takeConvertedThemeField(newTheme, oldTheme, "backgroundGradient", &gradientOfThemeValue,
                            m_backgroundGradient);
    takeConvertedThemeField(newTheme, oldTheme, "buttonTextColour", &textOfThemeValue,
                            m_buttonTextColour);
    takeConvertedThemeField(newTheme, oldTheme, "buttonHighlight", &textOfThemeValue,
                            m_buttonHighlight);
    take("backgroundOpacity", m_backgroundOpacity);
    take("buttonFontSize", m_buttonFontSize);
    take("buttonHighlightOpacity", m_buttonHighlightOpacity);
    take("showPageNames", m_showPageNames);
    take("showTime", m_showTime);
    take("showDate", m_showDate);
    take("timeFormat", m_timeFormat);
    take("dateFormat", m_dateFormat);
    take("dateTimeAtEnd", m_dateTimeAtEnd);
    take("dateTimeFontSize", m_dateTimeFontSize);
}

void InterfacePageSwitcher::accept(InterfaceRenderVisitor& visitor) const
{
    visitor.visitPageSwitcher(*this);
}

InterfacePageSwitcher::InterfacePageSwitcher()
    : m_backgroundGradient(defaultSwitcherGradient()), m_fontFamily(QStringLiteral("DejaVu Sans")),
      m_buttonTextColour(QStringLiteral("#b2b2b2")), m_buttonHighlight(QStringLiteral("#4682B4")),
      m_timeFormat(QStringLiteral("hh:mm")), m_dateFormat(QStringLiteral("d/M/yyyy"))
{
}

int InterfacePageSwitcher::indexOfPage(std::uint32_t pageId) const
{
    const auto found = std::find(m_pageIds.begin(), m_pageIds.end(), pageId);
    return found == m_pageIds.end() ? -1 : int(std::distance(m_pageIds.begin(), found));
}

void InterfacePageSwitcher::insertPage(std::uint32_t pageId, int position)
{
    if (position < 0 || std::size_t(position) >= m_pageIds.size())
        m_pageIds.push_back(pageId);
    else
        m_pageIds.insert(m_pageIds.begin() + position, pageId);
}

int InterfacePageSwitcher::removePage(std::uint32_t pageId)
{
    const int index = indexOfPage(pageId);
    if (index >= 0)
        m_pageIds.erase(m_pageIds.begin() + index);
    return index;
}

void InterfacePageSwitcher::streamIn(InStream& in)
{
    if (in.version >= firstSwitcherVersionWithTaggedUserId) {
        Archive::readValue(in, m_userObjectId);
    } else if (in.version >= firstSwitcherVersionWithUserId) {
        QString name;
        quint32 number = 0;
        in >> name >> number;
        Archive::StreamDetail::checkElement(in);
        m_userObjectId = UserObjectId(number, name);
    }
    quint8 placement = 0, style = 0;
    in >> placement >> style;
    Archive::StreamDetail::checkElement(in);
    PageIds pages;
    Archive::readValue(in, pages);
    if (in.version <= lastSwitcherVersionWithExtraWord) {
        quint32 dropped = 0;
        in >> dropped;
    }
    quint32 configuration = 0;
    in >> configuration;
    Archive::StreamDetail::checkElement(in);
    // A stored gradient without stops keeps the current one.
    Gradient gradient = m_backgroundGradient;
    gradient.read(in);
    double opacity = 0, highlightOpacity = 0;
    quint32 buttonFont = 0, dateTimeFont = 0;
    QString family = m_fontFamily, textColour, highlight, timeFormat, dateFormat;
    bool names = false, time = false, date = false, atEnd = false;
    in >> opacity >> buttonFont;
    if (in.version >= firstSwitcherVersionWithFontFamily)
        in >> family;
    in >> textColour >> highlight >> highlightOpacity >> names >> time >> date >> timeFormat >>
        dateFormat >> atEnd >> dateTimeFont;
    Archive::StreamDetail::checkElement(in);
    m_placement = placement;
    m_style = style;
    m_pageIds = std::move(pages);
    m_configurationId = configuration;
    m_backgroundGradient = gradient;
    m_backgroundOpacity = opacity;
    m_buttonFontSize = qint32(buttonFont);
    m_fontFamily = family;
    m_buttonTextColour = textColour;
    m_buttonHighlight = highlight;
    m_buttonHighlightOpacity = highlightOpacity;
    m_showPageNames = names;
    m_showTime = time;
    m_showDate = date;
    m_timeFormat = timeFormat;
    m_dateFormat = dateFormat;
    m_dateTimeAtEnd = atEnd;
    m_dateTimeFontSize = qint32(dateTimeFont);
}

void InterfacePageSwitcher::streamOut(OutStream& out) const
{
    Archive::writeValue(out, m_userObjectId);
    out << static_cast<quint8>(m_placement) << static_cast<quint8>(m_style);
    Archive::writeValue(out, m_pageIds);
    out << static_cast<quint32>(m_configurationId);
    m_backgroundGradient.write(out);
    out << m_backgroundOpacity << static_cast<quint32>(m_buttonFontSize) << m_fontFamily
        << m_buttonTextColour << m_buttonHighlight << m_buttonHighlightOpacity << m_showPageNames
        << m_showTime << m_showDate << m_timeFormat << m_dateFormat << m_dateTimeAtEnd
        << static_cast<quint32>(m_dateTimeFontSize);
}

InterfacePageSwitcher* InterfacePageSwitcher::clone() const
{
    auto* copy = new InterfacePageSwitcher(*this);
    copy->id = Archive::INVALID_OBJECT;
    return copy;
}
