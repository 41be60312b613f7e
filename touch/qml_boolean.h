// A free-standing boolean a theme can create, bind to and toggle.
#pragma once

#include <QObject>

namespace Touch {
namespace V1 {

class QmlBoolean : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool value READ value WRITE setValue NOTIFY valueChanged)

public:
    explicit QmlBoolean(QObject* parent = nullptr);

    bool value() const { return m_value; }
    // Emits valueChanged only on a change.
    Q_INVOKABLE void setValue(bool boolean);
    // Always emits valueChanged with the new value.
    Q_INVOKABLE void toggle();

signals:
    void valueChanged(bool value);

private:
    bool m_value = false;
};

} // namespace V1
} // namespace Touch
