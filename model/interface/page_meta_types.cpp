#include "model/interface/page_meta_types.h"

namespace Touch {

void registerPageMetaTypes()
{
    static const bool registered = [] {
        qRegisterMetaType<PageTemplateType>("Touch::PageTemplateType");
        qRegisterMetaType<FixturePageKey>("Touch::FixturePageKey");
        qRegisterMetaType<PageTemplateTypes>("std::set<Touch::PageTemplateType>");
        return true;
    }();
    Q_UNUSED(registered);
}

namespace {

template <class T> T fromVariant(const QVariant& value)
{
    registerPageMetaTypes();
    const int type = qMetaTypeId<T>();
    if (value.userType() == type)
        return value.value<T>();
    QVariant converted = value;
    if (value.isValid() && converted.convert(type))
        return converted.value<T>();
    return T();
}

} // namespace

PageTemplateType pageTemplateTypeFromVariant(const QVariant& value)
{
    return fromVariant<PageTemplateType>(value);
}

FixturePageKey fixturePageKeyFromVariant(const QVariant& value)
{
    return fromVariant<FixturePageKey>(value);
}

PageTemplateTypes pageTemplateTypesFromVariant(const QVariant& value)
{
    return fromVariant<PageTemplateTypes>(value);
}

} // namespace Touch
