#pragma once

#include <juce_graphics/juce_graphics.h>

// The preset browser's own palette; its columns and windows read it from the browser.
struct PresetBrowserColours final
{
    juce::Colour background { 0xff000000 };
    juce::Colour buttonFill { 0xff111111 };
    juce::Colour brightText { 0xffdddddd };
    juce::Colour text { 0xffaaaaaa };
    juce::Colour accent { 0xff0094d8 };
    juce::Colour hover { 0xff50d2d7 };
};
