#pragma once

#include "editor/LinkOpener.h"

#include <vector>

// Keeps every link it is asked to open and opens none.
class RecordingLinkOpener final : public LinkOpener
{
public:
    void open (const juce::URL& url) override { opened.push_back (url); }

    std::vector<juce::URL> opened;
};
