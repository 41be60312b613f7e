#include "io_modules/io_m_rdm.h"

IoMRdm::IoMRdm() : QObject(nullptr) {}

IoMRdm::~IoMRdm() = default;

bool IoMRdm::event(QEvent* event)
{
    return QObject::event(event);
}
