#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Mouse events for driving a control directly, without a window or a real pointer.
namespace ControlEvents
{
juce::MouseEvent make (juce::Component& component, juce::Point<float> position, juce::Point<float> downPosition, bool buttonDown);
} // namespace ControlEvents
