#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

// Keys can reach the plug-in's window while none of its components holds the keyboard focus:
// the X server hands them to the window under the pointer when the host keeps the input focus
// on its own window around ours, and the framework's peer then has no focused component, so
// they would end at the window's top-level component unread. The router listens there and
// hands such keys to the component its owner names, asking the focus back for it on the way.
// Message thread only.
class UnfocusedKeyRouter final : private juce::KeyListener
{
public:
    // Names the component that takes stray keys now; null when nothing does.
    using TargetFinder = std::function<juce::Component*()>;

    explicit UnfocusedKeyRouter (TargetFinder finder);
    ~UnfocusedKeyRouter() override;

    // Listens on this component, the top level of the window the editor sits in, from now on.
    void listenOn (juce::Component& topLevel);

private:
    // Message thread: every key that the top-level component is offered.
    bool keyPressed (const juce::KeyPress& key, juce::Component* originatingComponent) override;

    TargetFinder findTarget;
    juce::Component::SafePointer<juce::Component> listenedTo;

    JUCE_DECLARE_NON_COPYABLE (UnfocusedKeyRouter)
};
