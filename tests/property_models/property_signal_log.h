// Records the property ids of a model's valueChanged and flagsChanged signals, in order.
#pragma once

#include "zelkor_widgets/abstract_property_model.h"

#include <QObject>

#include <vector>

struct PropertySignalLog
{
    explicit PropertySignalLog(AbstractPropertyModel& model)
    {
        QObject::connect(&model, &AbstractPropertyModel::valueChanged,
                         [this](int id, const QVariant&) { values.push_back(id); });
        QObject::connect(&model, &AbstractPropertyModel::flagsChanged,
                         [this](int id, AbstractPropertyModel::Flags) { flags.push_back(id); });
    }
    void clear()
    {
        values.clear();
        flags.clear();
    }

    std::vector<int> values;
    std::vector<int> flags;
};
