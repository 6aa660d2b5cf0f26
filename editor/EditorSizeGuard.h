#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <optional>

// Keeps the editor at a size its limits allow whatever its host does. Some hosts hand the
// editor a size without asking first (a VST3 view's onSize without checkSizeConstraint); the
// editor then takes the nearest allowed size at once and, once the host's call has returned,
// asks the host to follow: whatever holds the editor hears of its bounds again, as after any
// resize of the editor's own, which the VST3 wrapper passes on as resizeView. A host that hands
// the same refused size again is not asked again until it has handed an allowed one, so a host
// that will not follow cannot start a loop. Message thread only.
class EditorSizeGuard final : private juce::AsyncUpdater
{
public:
    explicit EditorSizeGuard (juce::Component& editorToGuard);
    ~EditorSizeGuard() override;

    // Message thread, first thing in the editor's resized(): true when its size is allowed and
    // may be laid out and stored. False when it was not: the editor already has the nearest
    // allowed size (its resized() ran again for that) and the host will be asked to take it.
    bool admitCurrentSize();

private:
    // Message thread, after the call that handed the refused size has returned.
    void handleAsyncUpdate() override;

    juce::Component& editor;
    std::optional<juce::Rectangle<int>> lastRefusedSize;
    bool correcting = false;

    JUCE_DECLARE_NON_COPYABLE (EditorSizeGuard)
};
