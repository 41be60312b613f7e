// The project's onboarding state (typed array 35, id 13) as the suggestion commands read and
// write it: a missing object reads as two empty lists, and the writable object is created in
// the caller's transaction when the project holds none.
#pragma once

#include "model/onboarding_state.h"

#include "archive/const_object_ptr.h"
#include "archive/object_ptr.h"

namespace OnboardingStateAccess {

Archive::ConstObjectPtr<OnboardingState> committed();
Archive::ObjectPtr<OnboardingState> writable();

} // namespace OnboardingStateAccess
