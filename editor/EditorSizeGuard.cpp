/*
 * Compares the editor's bounds with the nearest allowed size from EditorLayout, resizes a refused
 * size at once, and posts one asynchronous notice for each new refused size.
 */
#include "editor/EditorSizeGuard.h"

#include "editor/EditorLayout.h"

EditorSizeGuard::EditorSizeGuard (juce::Component& editorToGuard)
    : editor (editorToGuard)
{
}

EditorSizeGuard::~EditorSizeGuard() { cancelPendingUpdate(); }

bool EditorSizeGuard::admitCurrentSize()
{
    const auto handed = editor.getLocalBounds();
    const auto allowed = EditorLayout::nearestAllowedBounds (handed.getWidth(), handed.getHeight());

    if (allowed == handed)
    {
        // The nested resized() from the setSize below also lands here. Clearing it then would let
        // the host's next repeat of the same refused size ask again.
        if (! correcting)
            lastRefusedSize.reset();

        return true;
    }

    {
        const juce::ScopedValueSetter<bool> correctingNow (correcting, true);
        editor.setSize (allowed.getWidth(), allowed.getHeight());
    }

    if (lastRefusedSize != handed)
    {
        lastRefusedSize = handed;
        triggerAsyncUpdate();
    }

    return false;
}

void EditorSizeGuard::handleAsyncUpdate()
{
    if (auto* holder = editor.getParentComponent())
        holder->childBoundsChanged (&editor);
}
