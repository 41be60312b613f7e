#include "commands/onboarding_state_access.h"

#include "archive/object_access.h"

namespace OnboardingStateAccess {

Archive::ConstObjectPtr<OnboardingState> committed()
{
    return Archive::findObject<OnboardingState>(OnboardingState::singletonId);
}

Archive::ObjectPtr<OnboardingState> writable()
{
    const Archive::ArrayId array = getArrayIdForType<OnboardingState>();
    if (Archive::findCurrentObject<OnboardingState>(OnboardingState::singletonId))
        return Archive::editObject<OnboardingState>(OnboardingState::singletonId);
    Archive::ObjectId id = OnboardingState::singletonId;
    auto created = Archive::ObjectPtr<OnboardingState>::create();
    Archive::addObject(array, id, created);
    return Archive::editObject<OnboardingState>(OnboardingState::singletonId);
}

} // namespace OnboardingStateAccess
