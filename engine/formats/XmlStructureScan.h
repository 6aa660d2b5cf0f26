#pragma once

#include <juce_core/juce_core.h>

namespace qf
{
// One linear pass over an XML document that follows the framework parser's own reading
// of it and accepts it only when that parser would walk it without surprises: at most
// maximumDepth open elements at any time, no DOCTYPE or other "<!" markup besides
// comments and CDATA, processing instructions only before the root element (the parser
// never returns from one followed by text inside it), ASCII names, quoted attribute
// values of at most maximumAttributeSize bytes, and only the five named
// references or numeric ones for real characters. The framework's parser recurses once
// per level and skips unknown references up to any later ';', so a document outside
// these rules could drive it into a stack overflow or read past the structure seen here.
bool hasSafeXmlStructure (const juce::String& text, int maximumDepth, size_t maximumAttributeSize);
} // namespace qf
