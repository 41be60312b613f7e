#include "model/model_class.h"

#include "model/output_driver_type.h"

bool modelClassCanPatchTo(int modelClass, std::uint16_t universeKind)
{
    constexpr auto dali = std::uint16_t(OutputDriverType::Dali);
    constexpr auto dovrel = std::uint16_t(OutputDriverType::OrlumeDovrel);
    switch (modelClass) {
    case ModelClassOrlume:
        return universeKind == dovrel;
    case ModelClassDali:
        return universeKind == dali;
    default:
        return universeKind != 0 && universeKind != dali && universeKind != dovrel;
    }
}
