#include "editor/UnfocusedKeyRouter.h"

UnfocusedKeyRouter::UnfocusedKeyRouter (TargetFinder finder)
    : findTarget (std::move (finder))
{
}

UnfocusedKeyRouter::~UnfocusedKeyRouter()
{
    if (auto* topLevel = listenedTo.getComponent())
        topLevel->removeKeyListener (this);
}

void UnfocusedKeyRouter::listenOn (juce::Component& topLevel)
{
    if (listenedTo.getComponent() == &topLevel)
        return;

    if (auto* previous = listenedTo.getComponent())
        previous->removeKeyListener (this);

    listenedTo = &topLevel;
    topLevel.addKeyListener (this);
}

bool UnfocusedKeyRouter::keyPressed (const juce::KeyPress& key, juce::Component*)
{
    // With a focused component the framework has already offered the key along its parents.
    if (juce::Component::getCurrentlyFocusedComponent() != nullptr)
        return false;

    auto* target = findTarget();

    if (target == nullptr)
        return false;

    // Taking the focus also asks the X server for it; the key goes where the focus landed,
    // or to the target itself when the host kept the focus.
    target->grabKeyboardFocus();
    auto* receiver = juce::Component::getCurrentlyFocusedComponent();

    for (auto* component = receiver != nullptr ? receiver : target;
         component != nullptr && component != listenedTo.getComponent(); component = component->getParentComponent())
    {
        const juce::WeakReference<juce::Component> alive (component);

        if (component->keyPressed (key) || alive == nullptr)
            return true;
    }

    return false;
}
