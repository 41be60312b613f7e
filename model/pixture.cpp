#include "model/pixture.h"

#include "archive/in_stream.h"
#include "archive/model_factory_registrar.h"
#include "archive/out_stream.h"
#include "archive/stream_containers.h"

namespace {

const Archive::ModelFactoryRegistrar pixtureRegistrar(Pixture::staticTypeCode(),
                                                      &Archive::newInstance<Pixture>);

} // namespace

void Pixture::setNumber(std::uint32_t number)
{
    m_numberAndExtra = (m_numberAndExtra & ~numberMask) | (number & numberMask);
}

void Pixture::setExtraByte(std::uint8_t byte)
{
    m_numberAndExtra = (m_numberAndExtra & numberMask) | std::uint32_t(byte) << 24;
}

void Pixture::write(OutStream& out) const
{
    out << static_cast<quint32>(number()) << static_cast<quint16>(extraByte())
        << static_cast<qint32>(valueA) << static_cast<qint32>(valueB) << valueC
        << static_cast<quint16>(fixtureModelId);
}

void Pixture::read(InStream& in)
{
    if (in.version >= 68) {
        quint32 storedNumber = 0;
        in >> storedNumber;
        setNumber(storedNumber);
    }
    if (in.version >= 198) {
        quint16 storedExtra = 0;
        in >> storedExtra;
        setExtraByte(std::uint8_t(storedExtra & 0xFFu));
    }
    qint32 a = 0;
    qint32 b = 0;
    in >> a >> b;
    float c = 0.0f;
    if (in.version >= 300) {
        in >> c;
    } else {
        quint16 oldC = 0;
        in >> oldC;
        c = float(oldC);
    }
    quint16 model = 0;
    in >> model;
    Archive::StreamDetail::checkElement(in);
    valueA = a;
    valueB = b;
    valueC = c;
    fixtureModelId = model;
}
