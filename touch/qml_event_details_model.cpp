#include "touch/qml_event_details_model.h"

#include "touch/models/event_details_model.h"

namespace Touch {
namespace V1 {

QmlEventDetailsModel::QmlEventDetailsModel(EventDetailsModel* details, QObject* parent)
    : QmlIdentityProxyModel(parent), m_details(details)
{
    setIdentitySource(m_details);
    connect(m_details, &EventDetailsModel::validDetailsChanged, this,
            &QmlEventDetailsModel::validDetailsChanged);
}

QHash<int, QByteArray> QmlEventDetailsModel::roleNames() const
{
    QHash<int, QByteArray> names = QAbstractItemModel::roleNames();
    names.insert(257, QByteArrayLiteral("title"));
    names.insert(258, QByteArrayLiteral("description"));
    return names;
}

bool QmlEventDetailsModel::hasValidDetails() const
{
    return m_details->hasValidDetails();
}

QString QmlEventDetailsModel::getEventName() const
{
    return m_details->eventName();
}

} // namespace V1
} // namespace Touch
