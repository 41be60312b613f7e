#include "touch/qml_boolean.h"

namespace Touch {
namespace V1 {

QmlBoolean::QmlBoolean(QObject* parent) : QObject(parent) {}

void QmlBoolean::setValue(bool boolean)
{
    if (boolean == m_value)
        return;
    m_value = boolean;
    emit valueChanged(m_value);
}

void QmlBoolean::toggle()
{
    m_value = !m_value;
    emit valueChanged(m_value);
}

} // namespace V1
} // namespace Touch
