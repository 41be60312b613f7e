// std::chrono::milliseconds and seconds as Qt meta-types ("std::chrono::milliseconds"), so that
// times travel in QVariants between models and editors.
#pragma once

#include <QMetaType>

#include <chrono>

Q_DECLARE_METATYPE(std::chrono::milliseconds)
Q_DECLARE_METATYPE(std::chrono::seconds)
