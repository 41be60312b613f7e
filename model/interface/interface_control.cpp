#include "model/interface/interface_control.h"

#include "archive/in_stream.h"
#include "archive/out_stream.h"
#include "archive/stream_containers.h"

namespace {

constexpr quint16 lastControlVersionWithWrapByte = 50;
constexpr quint16 firstControlVersionWithAlignments = 79;

} // namespace

int InterfaceControl::itemTypeOfKind(int kind)
{
    switch (kind) {
    case 1:
    case 2:
    case 3:
    case 4:
        return kind;
    case 5:
        return 6;
    case 6:
        return 7;
    default:
        return 0;
    }
}

double InterfaceControl::screenClassValue(char screenClass)
{
    switch (screenClass) {
    case 'u':
        return 4.7;
    case 'v':
        return 4.0;
    default:
        return 2.5;
    }
}

QString InterfaceControl::defaultName() const
{
    return QStringLiteral("control%1").arg(id);
}

std::uint8_t InterfaceControl::elementNumber(int) const
{
    return noElementNumber;
}

void InterfaceControl::setElementNumber(int, std::uint8_t) {}

void InterfaceControl::streamIn(InStream& in)
{
    quint32 storedId = 0;
    in >> storedId;
    Archive::StreamDetail::checkElement(in);
    m_storedId = storedId;
    in >> m_rect >> m_name >> m_text >> m_skinName;
    Archive::StreamDetail::checkElement(in);
}

void InterfaceControl::streamOut(OutStream& out) const
{
    out << static_cast<quint32>(m_storedId) << m_rect << m_name << m_text << m_skinName;
}

void InterfaceControl::readWordWrap(InStream& in, bool& wordWrap)
{
    if (in.version > lastControlVersionWithWrapByte) {
        in >> wordWrap;
    } else {
        quint8 stored = 0;
        in >> stored;
        Archive::StreamDetail::checkElement(in);
        if (stored == 1)
            wordWrap = true;
        else if (stored == 0 || stored == 2)
            wordWrap = false;
    }
    Archive::StreamDetail::checkElement(in);
}

void InterfaceControl::readAlignments(InStream& in, std::int32_t& horizontal,
                                      std::int32_t& vertical)
{
    if (in.version < firstControlVersionWithAlignments)
        return;
    qint32 h = 0, v = 0;
    in >> h;
    Archive::StreamDetail::checkElement(in);
    horizontal = h;
    in >> v;
    Archive::StreamDetail::checkElement(in);
    vertical = v;
}

void InterfaceControl::writeAlignments(OutStream& out, std::int32_t horizontal,
                                       std::int32_t vertical)
{
    out << static_cast<qint32>(horizontal) << static_cast<qint32>(vertical);
}
