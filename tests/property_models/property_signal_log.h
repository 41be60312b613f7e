// Records the property ids of a model's valueChanged and flagsChanged signals, in order.
#pragma once

#include "zelkor_widgets/abstract_property_model.h"

#include <QObject>

#include <vector>

struct PropertySignalLog
{
    explicit PropertySignalLog(AbstractPropertyModel& model)
    {
        QObject::connect(&model, &AbstractPropertyModel::valueChanged, &context,
                         [this](int id, const QVariant&) { values.push_back(id); });
        QObject::connect(&model, &AbstractPropertyModel::flagsChanged, &context,
                         [this](int id, AbstractPropertyModel::Flags) { flags.push_back(id); });
    }
    void clear()
    {
        values.clear();
        flags.clear();
    }

    // The connections end with the log, so a model that outlives it records nothing further.
    QObject context;
    std::vector<int> values;
    std::vector<int> flags;
};
