// std::chrono::milliseconds as a Qt meta-type ("std::chrono::milliseconds"), so that times
// travel in QVariants between models and editors.
#pragma once

#include <QMetaType>

#include <chrono>

Q_DECLARE_METATYPE(std::chrono::milliseconds)
