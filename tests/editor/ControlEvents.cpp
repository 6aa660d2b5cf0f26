/*
 * Builds a synthetic juce::MouseEvent for one component from a current position, a press position
 * and a button flag, so tests can call a control's mouse handlers directly.
 */
#include "tests/editor/ControlEvents.h"

namespace ControlEvents
{
juce::MouseEvent make (juce::Component& component, juce::Point<float> position, juce::Point<float> downPosition, bool buttonDown)
{
    const auto now = juce::Time::getCurrentTime();
    const auto mods = buttonDown ? juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier) : juce::ModifierKeys();

    // The event comes from the desktop's main mouse source and names the component as both event
    // component and originator; press time equals event time, one click is counted, and it counts
    // as dragged only when the position differs from the press position.
    return { juce::Desktop::getInstance().getMainMouseSource(),
             position,
             mods,
             juce::MouseInputSource::defaultPressure,
             juce::MouseInputSource::defaultOrientation,
             juce::MouseInputSource::defaultRotation,
             juce::MouseInputSource::defaultTiltX,
             juce::MouseInputSource::defaultTiltY,
             &component,
             &component,
             now,
             downPosition,
             now,
             1,
             position != downPosition };
}
} // namespace ControlEvents
