/*
 * Opens the fixture processor's editor from a stored width, finds editor children by component ID
 * and then by name, and sends a synthetic left press to the editor.
 */
#include "tests/editor/EditorFixture.h"

#include "tests/editor/ControlEvents.h"

std::unique_ptr<VexmoorAudioProcessorEditor> EditorFixture::open (int storedWidth)
{
    // The width is written before construction because the editor reads it while it is built.
    processor.uiWidth = storedWidth;
    return std::make_unique<VexmoorAudioProcessorEditor> (processor, processor.parameters);
}

juce::Component* EditorFixture::child (juce::Component& editor, const juce::String& idOrName)
{
    // An ID match wins over a name match; the name search covers direct children only, and nullptr
    // comes back when neither matches.
    if (auto* byId = editor.findChildWithID (idOrName))
        return byId;

    for (auto* component : editor.getChildren())
        if (component->getName() == idOrName)
            return component;

    return nullptr;
}

void EditorFixture::clickAt (VexmoorAudioProcessorEditor& editor, juce::Point<float> position)
{
    // Only mouseDown is sent, pressed and released nowhere else, so no drag and no mouseUp reach
    // the editor.
    editor.mouseDown (ControlEvents::make (editor, position, position, true));
}
