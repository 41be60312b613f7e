#include "zelkor_widgets/abstract_property_model.h"

AbstractPropertyModel::AbstractPropertyModel(QObject* parent) : QObject(parent)
{
    // The flags travel in queued signals and spies too.
    static const int registered =
        qRegisterMetaType<AbstractPropertyModel::Flags>("AbstractPropertyModel::Flags");
    (void)registered;
}

QString AbstractPropertyModel::text() const
{
    return QString();
}

QVariant AbstractPropertyModel::value(int) const
{
    return QVariant();
}

bool AbstractPropertyModel::setValue(int, const QVariant&)
{
    return false;
}

bool AbstractPropertyModel::offsetValue(int, const QVariant&)
{
    return false;
}

AbstractPropertyModel::Flags AbstractPropertyModel::flags(int) const
{
    return Flags(Enabled | Visible);
}

QAction* AbstractPropertyModel::action(int) const
{
    return nullptr;
}

std::vector<int> AbstractPropertyModel::propertyIds() const
{
    return {};
}

void AbstractPropertyModel::retranslate() {}

void AbstractPropertyModel::emitValueChanged(int propertyId)
{
    emit valueChanged(propertyId, value(propertyId));
}

void AbstractPropertyModel::emitFlagsChanged(int propertyId)
{
    emit flagsChanged(propertyId, flags(propertyId));
}
