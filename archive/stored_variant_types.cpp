#include "archive/stored_variant_types.h"

#include <QMetaType>

#include <mutex>
#include <set>

namespace Archive {

namespace {

struct AllowedUserTypes
{
    std::mutex mutex;
    std::set<QByteArray> names;
};

AllowedUserTypes& allowedUserTypes()
{
    static AllowedUserTypes allowed;
    return allowed;
}

} // namespace

StoredVariantTypes::Kind StoredVariantTypes::kindOf(quint32 typeId)
{
    switch (typeId) {
    // An invalid variant: the type id and the null flag, nothing else.
    case QMetaType::UnknownType:
    // Numbers, characters, texts and byte arrays (Qt reads texts and byte arrays in bounded
    // steps, so a hostile length ends at the end of the data).
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Long:
    case QMetaType::Short:
    case QMetaType::Char:
    case QMetaType::ULong:
    case QMetaType::UShort:
    case QMetaType::UChar:
    case QMetaType::Float:
    case QMetaType::SChar:
    case QMetaType::QChar:
    case QMetaType::QString:
    case QMetaType::QByteArray:
    // Dates and times, plain geometry, uuids and colours: fixed sizes.
    case QMetaType::QDate:
    case QMetaType::QTime:
    case QMetaType::QDateTime:
    case QMetaType::QRect:
    case QMetaType::QRectF:
    case QMetaType::QSize:
    case QMetaType::QSizeF:
    case QMetaType::QLine:
    case QMetaType::QLineF:
    case QMetaType::QPoint:
    case QMetaType::QPointF:
    case QMetaType::QUuid:
    case QMetaType::QColor:
        return Kind::Plain;
    case QMetaType::QVariantList:
        return Kind::List;
    case QMetaType::QStringList:
        return Kind::StringList;
    case QMetaType::QByteArrayList:
        return Kind::ByteArrayList;
    case QMetaType::QVariantMap:
        return Kind::Map;
    case QMetaType::QVariantHash:
        return Kind::Hash;
    case QMetaType::User:
        return Kind::UserType;
    default:
        return Kind::Refused;
    }
}

void StoredVariantTypes::allowUserType(const QByteArray& name)
{
    AllowedUserTypes& allowed = allowedUserTypes();
    const std::lock_guard<std::mutex> lock(allowed.mutex);
    allowed.names.insert(name);
}

bool StoredVariantTypes::allowsUserType(const QByteArray& name)
{
    AllowedUserTypes& allowed = allowedUserTypes();
    const std::lock_guard<std::mutex> lock(allowed.mutex);
    return allowed.names.count(name) != 0;
}

} // namespace Archive
