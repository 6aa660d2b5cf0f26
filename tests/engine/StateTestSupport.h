#pragma once

#include "engine/processor/VexmoorAudioProcessor.h"

// Small helpers for the tests of the state element, presets, settings and programs.
namespace StateTestSupport
{
// Writes the text as it stands, creating the file's parent folders.
void writeText (const juce::File& file, const juce::String& text);

// Marks the factory presets as present, so that the folder keeps only what a test writes.
void blockFactoryUnpacking (const juce::File& presetsFolder);

// A state element's text: the root tag, "PresetName", and the given inner XML.
juce::String stateText (const juce::String& tag, const juce::String& presetName, const juce::String& innerXml);

// A "Parameters" element with one "PARAM" per pair of id and value text.
juce::String parametersXml (std::initializer_list<std::pair<const char*, const char*>> values,
                            const juce::String& tag = "Parameters");

// A parameter's value in its own units, as the processor holds it.
float valueOf (VexmoorAudioProcessor& processor, const juce::String& id);

// The processor's state element as one line of text, for comparing whole states.
juce::String stateSnapshot (VexmoorAudioProcessor& processor);

// A valid state root whose internal DTD expands one entity into a billion: a parser that
// expands entities would hang or run out of memory on it.
juce::String entityExpansionDocument();
} // namespace StateTestSupport
