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

// The value a parameter holds for the given step of its range: the step as its float
// arithmetic reaches it (3.2 on a 0.1 grid from -12 is 3.1999998).
float heldOnStep (VexmoorAudioProcessor& processor, const juce::String& id, float step);

// A parameter's "value" text in the processor's host state, as a host would store it.
juce::String savedValueText (VexmoorAudioProcessor& processor, const juce::String& id);

// The text the framework writes into a state for a parameter that holds the value.
juce::String textOfHeldValue (float value);

// The processor's state element as one line of text, for comparing whole states.
juce::String stateSnapshot (VexmoorAudioProcessor& processor);

// A valid state root whose internal DTD expands one entity into a billion: a parser that
// expands entities would hang or run out of memory on it.
juce::String entityExpansionDocument();
} // namespace StateTestSupport
