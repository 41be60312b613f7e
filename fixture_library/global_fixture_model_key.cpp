#include "fixture_library/global_fixture_model_key.h"

#include "model/fixture_model_spec.h"

namespace GlobalFixtureModelKeys {

GlobalFixtureModelKey forModel(const FixtureModelSpec& spec)
{
    if (!spec.uuid.isNull())
        return spec.uuid;
    return spec.key;
}

QString toString(const GlobalFixtureModelKey& key)
{
    if (const QUuid* uuid = std::get_if<QUuid>(&key))
        return uuid->toString();
    return std::get<FixtureModelKey>(key).toString();
}

bool fromString(const QString& text, GlobalFixtureModelKey& key)
{
    if (text.startsWith(QLatin1Char('{'))) {
        const QUuid uuid(text);
        if (uuid.isNull() || uuid.toString() != text.toLower())
            return false;
        key = uuid;
        return true;
    }
    if (!text.startsWith(QLatin1String("fmk:")))
        return false;
    FixtureModelKey read;
    if (!read.fromString(text))
        return false;
    key = read;
    return true;
}

int metaTypeId()
{
    static const int id = qRegisterMetaType<GlobalFixtureModelKey>("GlobalFixtureModelKey");
    return id;
}

void registerMetaTypes()
{
    static const bool registered = [] {
        metaTypeId();
        qRegisterMetaType<FixtureModelKey>("FixtureModelKey");
        qRegisterMetaType<ModelClass>("FixModelClass");
        return true;
    }();
    (void)registered;
}

namespace {

// The value a variant holds or converts to, else the fallback.
template <class T> T heldValue(const QVariant& value, T fallback)
{
    registerMetaTypes();
    return value.canConvert<T>() ? value.value<T>() : fallback;
}

} // namespace

FixtureModelKey keyFromVariant(const QVariant& value)
{
    return heldValue(value, FixtureModelKey());
}

ModelClass modelClassFromVariant(const QVariant& value)
{
    return heldValue(value, ModelClassUnknown);
}

GlobalFixtureModelKey fromVariant(const QVariant& value)
{
    return heldValue(value, GlobalFixtureModelKey());
}

QVariant toVariant(const GlobalFixtureModelKey& key)
{
    registerMetaTypes();
    return QVariant::fromValue(key);
}

} // namespace GlobalFixtureModelKeys
