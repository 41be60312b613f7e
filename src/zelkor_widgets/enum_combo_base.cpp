#include "zelkor_widgets/enum_combo_base.h"

EnumComboBase::~EnumComboBase() = default;
