// The shown event's details for the theme's QML ("eventDetails"): its summary rows with the
// roles "title" and "description", whether details are shown and the event's name.
#pragma once

#include "touch/qml_identity_proxy_model.h"

namespace Touch {

class EventDetailsModel;

namespace V1 {

class QmlEventDetailsModel : public QmlIdentityProxyModel
{
    Q_OBJECT
    Q_PROPERTY(bool hasValidDetails READ hasValidDetails NOTIFY validDetailsChanged)

public:
    explicit QmlEventDetailsModel(EventDetailsModel* details, QObject* parent = nullptr);

    QHash<int, QByteArray> roleNames() const override;
    bool hasValidDetails() const;
    Q_INVOKABLE QString getEventName() const;

signals:
    void validDetailsChanged(bool valid);

private:
    EventDetailsModel* m_details = nullptr;
};

} // namespace V1
} // namespace Touch
