#include "model/programming/text_properties.h"

#include "archive/in_stream.h"
#include "archive/model_factory_registrar.h"
#include "archive/out_stream.h"

namespace {

const Archive::ModelFactoryRegistrar textPropertiesRegistrar(TextProperties::staticTypeCode(),
                                                             &Archive::newInstance<TextProperties>);

template <class T> void mergeTextField(T& field, const T& other, T marker)
{
    if (field != other)
        field = marker;
}

template <class T> void applyTextField(T& field, const T& edited, T marker)
{
    if (edited != marker)
        field = edited;
}

} // namespace

void TextProperties::mergeMixed(const TextProperties& other)
{
    mergeTextField(font, other.font, mixedFont);
    mergeTextField(choice2, other.choice2, mixedChoice2);
    mergeTextField(switch3, other.switch3, mixedSwitch);
    mergeTextField(choice4, other.choice4, mixedChoice4);
    mergeTextField(choice5, other.choice5, mixedChoice5);
    mergeTextField(switch6, other.switch6, mixedSwitch);
    mergeTextField(switch7, other.switch7, mixedSwitch);
    mergeTextField(quantity8, other.quantity8, mixedQuantity8);
    mergeTextField(changeBehaviour, other.changeBehaviour, mixedChangeBehaviour);
    mergeTextField(value10, other.value10, mixedValue10);
}

void TextProperties::applyDefined(const TextProperties& edited)
{
    applyTextField(font, edited.font, mixedFont);
    applyTextField(choice2, edited.choice2, mixedChoice2);
    applyTextField(switch3, edited.switch3, mixedSwitch);
    applyTextField(choice4, edited.choice4, mixedChoice4);
    applyTextField(choice5, edited.choice5, mixedChoice5);
    applyTextField(switch6, edited.switch6, mixedSwitch);
    applyTextField(switch7, edited.switch7, mixedSwitch);
    applyTextField(quantity8, edited.quantity8, mixedQuantity8);
    applyTextField(changeBehaviour, edited.changeBehaviour, mixedChangeBehaviour);
    applyTextField(value10, edited.value10, mixedValue10);
}

void TextProperties::write(OutStream& out) const
{
    out << quint32(font) << quint8(choice2) << quint8(switch3) << quint8(choice4) << quint8(choice5)
        << quint8(switch6) << quint8(switch7) << qint32(quantity8) << quint8(changeBehaviour)
        << quint16(value10);
}

// The one-byte fields widen without sign, so a stored 0xF8 reads as 248, not as a marker.
void TextProperties::read(InStream& in)
{
    quint32 f1 = 0;
    quint8 f2 = 0, f3 = 0, f4 = 0, f5 = 0, f6 = 0, f7 = 0, f9 = 0;
    qint32 f8 = 0;
    quint16 f10 = 0;
    in >> f1 >> f2 >> f3 >> f4 >> f5 >> f6 >> f7 >> f8 >> f9 >> f10;
    font = std::int32_t(f1);
    choice2 = f2;
    switch3 = f3;
    choice4 = f4;
    choice5 = f5;
    switch6 = f6;
    switch7 = f7;
    quantity8 = f8;
    changeBehaviour = f9;
    value10 = f10;
}

bool TextProperties::operator==(const TextProperties& other) const
{
    return font == other.font && choice2 == other.choice2 && switch3 == other.switch3 &&
           choice4 == other.choice4 && choice5 == other.choice5 && switch6 == other.switch6 &&
           switch7 == other.switch7 && quantity8 == other.quantity8 &&
           changeBehaviour == other.changeBehaviour && value10 == other.value10;
}
