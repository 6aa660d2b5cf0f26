#pragma once

#include "editor/SharedInterface.h"
#include "engine/processor/VexmoorAudioProcessor.h"
#include "tests/support/Screenshots.h"

#include <gtest/gtest.h>
#include <functional>
#include <map>
#include <optional>
#include <juce_gui_basics/juce_gui_basics.h>

// A processor, its shared interface context and a plain component standing in for the editor
// window that the views cover.
class ViewTest : public ::testing::Test
{
protected:
    // Sizes the stand-in editor, sets the unit the editor would set and lays the view over it.
    void showView (juce::Component& view, int width, int height);

    struct ClickCase
    {
        const char* what;
        juce::Point<int> position;
        bool closes;
    };

    // Opens a fresh view for each click and checks whether the click took it off the editor.
    void expectClicksToClose (std::initializer_list<ClickCase> cases, const std::function<juce::Component&()>& openView);

    VexmoorAudioProcessor processor;
    SharedInterface shared { processor, processor.parameters };
    juce::Component editor;
};

// Presses and releases the left mouse button at a point of the root component, delivered to the
// component the framework's own routing would pick (the deepest child that takes clicks there).
void clickAt (juce::Component& root, juce::Point<int> position);

// The child with this component name, or null.
juce::Button* findButton (juce::Component& parent, const juce::String& name);

// The fields of a link's query, each read back from its %XX escapes. A field that holds
// anything but unreserved characters and escapes (a raw space, line end, "&" or "#") is left
// out, so a link that the mail program would cut shows up as missing fields.
std::map<juce::String, juce::String> decodeStrictQuery (const juce::String& link);
