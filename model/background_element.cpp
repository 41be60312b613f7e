#include "model/background_element.h"

#include "archive/in_stream.h"
#include "archive/model_factory_registrar.h"
#include "archive/out_stream.h"
#include "archive/stream_containers.h"

namespace {

const Archive::ModelFactoryRegistrar
    backgroundElementRegistrar(BackgroundElement::staticTypeCode(),
                               &Archive::newInstance<BackgroundElement, Archive::ObjectBase>);

} // namespace

bool BackgroundElement::operator==(const BackgroundElement& other) const
{
    return m_imageId == other.m_imageId && m_imageName == other.m_imageName &&
           m_scale == other.m_scale && m_position == other.m_position &&
           m_cropRect == other.m_cropRect && m_flags == other.m_flags;
}

void BackgroundElement::streamOut(OutStream& out) const
{
    out << m_imageId << m_imageName << m_scale << m_position << m_cropRect
        << static_cast<quint8>(m_flags);
}

void BackgroundElement::streamIn(InStream& in)
{
    QUuid imageId;
    QString name;
    double scale = 1.0;
    QPointF position;
    QRectF crop;
    quint8 flags = 0;
    in >> imageId >> name >> scale >> position >> crop >> flags;
    Archive::StreamDetail::checkElement(in);
    m_imageId = imageId;
    m_imageName = name;
    m_scale = scale;
    m_position = position;
    m_cropRect = crop;
    m_flags = flags;
}

BackgroundElement* BackgroundElement::clone() const
{
    auto* copy = new BackgroundElement(*this);
    copy->id = Archive::INVALID_OBJECT;
    return copy;
}
