#include "editor/VexmoorAudioProcessorEditor.h"

#include "editor/ThemeColours.h"

void VexmoorAudioProcessorEditor::paint (juce::Graphics& g) { g.fillAll (backgroundColour); }

void VexmoorAudioProcessorEditor::paintOverChildren (juce::Graphics&) {}

void VexmoorAudioProcessorEditor::createGrainImage() {}
