#include "model/interface/skin_property.h"

#include "model/interface/bool_skin_property.h"
#include "model/interface/colour_skin_property.h"
#include "model/interface/double_skin_property.h"
#include "model/interface/image_skin_property.h"
#include "model/interface/int_skin_property.h"
#include "model/interface/string_skin_property.h"

#include "archive/in_stream.h"
#include "archive/model_factory_registrar.h"
#include "archive/out_stream.h"
#include "archive/stream_containers.h"

namespace {

template <class T> const Archive::ModelFactoryRegistrar skinPropertyRegistrar()
{
    return Archive::ModelFactoryRegistrar(T::staticTypeCode(),
                                          &Archive::newInstance<T, SkinProperty>);
}

const Archive::ModelFactoryRegistrar intSkinPropertyRegistrar =
    skinPropertyRegistrar<IntSkinProperty>();
const Archive::ModelFactoryRegistrar doubleSkinPropertyRegistrar =
    skinPropertyRegistrar<DoubleSkinProperty>();
const Archive::ModelFactoryRegistrar boolSkinPropertyRegistrar =
    skinPropertyRegistrar<BoolSkinProperty>();
const Archive::ModelFactoryRegistrar stringSkinPropertyRegistrar =
    skinPropertyRegistrar<StringSkinProperty>();
const Archive::ModelFactoryRegistrar colourSkinPropertyRegistrar =
    skinPropertyRegistrar<ColourSkinProperty>();
const Archive::ModelFactoryRegistrar imageSkinPropertyRegistrar =
    skinPropertyRegistrar<ImageSkinProperty>();

} // namespace

SkinProperty::SkinProperty(const QString& key, const QString& label, const QVariant& value,
                           std::int32_t flag)
    : m_key(key), m_label(label), m_value(value), m_flag(flag)
{
}

std::unique_ptr<SkinProperty> SkinProperty::create(int valueType)
{
    switch (valueType) {
    case IntSkinProperty::staticValueType():
        return std::make_unique<IntSkinProperty>();
    case DoubleSkinProperty::staticValueType():
        return std::make_unique<DoubleSkinProperty>();
    case BoolSkinProperty::staticValueType():
        return std::make_unique<BoolSkinProperty>();
    case StringSkinProperty::staticValueType():
        return std::make_unique<StringSkinProperty>();
    case ColourSkinProperty::staticValueType():
        return std::make_unique<ColourSkinProperty>();
    case ImageSkinProperty::staticValueType():
        return std::make_unique<ImageSkinProperty>();
    default:
        return nullptr;
    }
}

void SkinProperty::streamIn(InStream& in)
{
    QString key;
    QString label;
    QVariant value;
    in >> key >> label >> value;
    Archive::StreamDetail::checkElement(in);
    m_key = key;
    m_label = label;
    m_value = value;
}

void SkinProperty::streamOut(OutStream& out) const
{
    out << m_key << m_label << m_value;
}

void SkinProperty::copyFrom(const SkinProperty& other)
{
    m_key = other.m_key;
    m_label = other.m_label;
    m_value = other.m_value;
}
