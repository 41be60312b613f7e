#include "model/interface/interface_page_switcher.h"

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

} // namespace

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
