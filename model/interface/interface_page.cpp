#include "model/interface/interface_page.h"

#include "archive/const_object_ptr.h"
#include "archive/in_stream.h"
#include "archive/model_factory_registrar.h"
#include "archive/out_stream.h"
#include "archive/stream_containers.h"

#include <QCoreApplication>
#include <QLatin1String>

#include <algorithm>
#include <set>

namespace {

const Archive::ModelFactoryRegistrar
    interfacePageRegistrar(InterfacePage::staticTypeCode(),
                           &Archive::newInstance<InterfacePage, Archive::ObjectBase>);

constexpr quint16 firstPageVersionWithTaggedUserId = 300;
constexpr quint16 firstPageVersionWithNumber = 3;
constexpr quint16 lastPageVersionWithExtraWord = 40;
constexpr quint16 lastPageVersionWithControlSet = 439;

} // namespace

QString InterfacePage::displayName(std::uint32_t pageId, bool* defaulted)
{
    if (pageId == Archive::INVALID_OBJECT)
        return QString();
    const auto page = Archive::ConstObjectPtr<InterfacePage>::find(pageId);
    if (!page)
        return QString();
    const QString& name = page->userObjectId().name();
    if (defaulted)
        *defaulted = name.isEmpty();
    if (!name.isEmpty())
        return name;
    return QCoreApplication::translate("InterfacePage", "Page %1").arg(page->number());
}

void InterfacePage::accept(InterfaceRenderVisitor& visitor) const
{
    visitor.visitPage(*this);
}

void InterfacePage::setBackgroundColour(const QString& colour)
{
    m_backgroundColour = colour;
    m_backgroundGradient = Gradient();
    m_backgroundStyle = -1;
}

void InterfacePage::setBackgroundGradient(const Gradient& gradient)
{
    m_backgroundGradient = gradient;
    if (m_backgroundStyle == -1)
        m_backgroundStyle = 0;
    m_backgroundColour = gradient.isNull() ? QStringLiteral("#ffffff") : QString();
}

void InterfacePage::addControl(std::uint32_t controlId)
{
    if (std::find(m_controlIds.begin(), m_controlIds.end(), controlId) == m_controlIds.end())
        m_controlIds.push_back(controlId);
}

void InterfacePage::removeControl(std::uint32_t controlId)
{
    const auto found = std::find(m_controlIds.begin(), m_controlIds.end(), controlId);
    if (found != m_controlIds.end())
        m_controlIds.erase(found);
}

void InterfacePage::streamIn(InStream& in)
{
    if (in.version >= firstPageVersionWithTaggedUserId) {
        Archive::readValue(in, m_userObjectId);
    } else {
        QString name;
        quint32 number = 0;
        in >> name;
        if (in.version >= firstPageVersionWithNumber)
            in >> number;
        Archive::StreamDetail::checkElement(in);
        m_userObjectId = UserObjectId(number, name);
    }
    if (in.version <= lastPageVersionWithExtraWord) {
        qint32 dropped = 0;
        in >> dropped;
    }
    quint32 firstReference = 0, style = 0, secondReference = 0;
    QString colour;
    in >> firstReference >> colour;
    Archive::StreamDetail::checkElement(in);
    Gradient gradient;
    gradient.read(in);
    quint8 stored = 0;
    in >> style >> secondReference >> stored;
    Archive::StreamDetail::checkElement(in);
    ControlIds controls;
    if (in.version <= lastPageVersionWithControlSet) {
        std::set<std::uint32_t> ascending;
        Archive::readValue(in, ascending);
        controls.assign(ascending.begin(), ascending.end());
    } else {
        Archive::readValue(in, controls);
    }
    quint32 switcher = 0, configuration = 0;
    QString text;
    in >> switcher >> configuration >> text;
    Archive::StreamDetail::checkElement(in);
    NavigationButtons buttons;
    Archive::readValue(in, buttons);
    m_firstReferenceId = firstReference;
    m_backgroundColour = colour;
    m_backgroundGradient = gradient;
    m_backgroundStyle = qint32(style);
    m_secondReferenceId = secondReference;
    m_storedByte = stored;
    m_controlIds = std::move(controls);
    m_pageSwitcherId = switcher;
    m_configurationId = configuration;
    m_storedText = text;
    m_navigationButtons = buttons;
}

void InterfacePage::streamOut(OutStream& out) const
{
    Archive::writeValue(out, m_userObjectId);
    out << static_cast<quint32>(m_firstReferenceId) << m_backgroundColour;
    m_backgroundGradient.write(out);
    out << static_cast<quint32>(m_backgroundStyle) << static_cast<quint32>(m_secondReferenceId)
        << static_cast<quint8>(m_storedByte);
    Archive::writeValue(out, m_controlIds);
    out << static_cast<quint32>(m_pageSwitcherId) << static_cast<quint32>(m_configurationId)
        << m_storedText;
    Archive::writeValue(out, m_navigationButtons);
}

InterfacePage* InterfacePage::clone() const
{
    auto* copy = new InterfacePage(*this);
    copy->id = Archive::INVALID_OBJECT;
    return copy;
}
