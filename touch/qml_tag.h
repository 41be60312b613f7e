// One tag as a theme shows and activates it. The tag belongs to the tag list model, which may
// drop it before the wrapper rebuilds, so it is held guarded: a gone tag reads as unbound
// ("Invalid Tag", inactive) and ignores activate(). The name is read once, at construction.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

namespace Touch {

class Tag;

namespace V1 {

class QmlTag : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString name READ name CONSTANT)
    Q_PROPERTY(bool active READ active NOTIFY activeChanged)

public:
    explicit QmlTag(Touch::Tag* tag = nullptr, QObject* parent = nullptr);

    QString name() const { return m_name; }
    bool active() const;
    // Asks the tag list model to make the tag its set's active tag; nothing when unbound.
    Q_INVOKABLE void activate();

signals:
    void activeChanged();

private:
    QPointer<Touch::Tag> m_tag;
    QString m_name;
};

} // namespace V1
} // namespace Touch
