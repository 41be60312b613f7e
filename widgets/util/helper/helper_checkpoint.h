// One milestone of a helper as handed to the checkpoint list: its page and the providers of its
// title and description, evaluated on every retranslation so the texts follow the language.
#pragma once

#include "helper_types.h"

#include <QString>

#include <functional>

struct HelperCheckpoint
{
    HelperPageHandle page = nullptr;
    std::function<QString()> title;
    std::function<QString()> description;
};
