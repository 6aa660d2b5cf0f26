#include "tests/views/ViewTestSupport.h"

void ViewTest::showView (juce::Component& view, int width, int height)
{
    editor.setSize (width, height);
    editor.setVisible (true);
    // One hundredth of the width: 900 gives a unit of 9.
    shared.unit = (float) width * 0.01f;
    editor.addAndMakeVisible (view);
    view.setBounds (editor.getLocalBounds());
}

void ViewTest::expectClicksToClose (std::initializer_list<ClickCase> cases, const std::function<juce::Component&()>& openView)
{
    for (const auto& [what, position, closes] : cases)
    {
        // openView is expected to build a new view each time, so an earlier click's close has no
        // effect on later cases.
        auto& view = openView();
        clickAt (editor, position);

        // A click closes the view when the view has taken itself off its parent.
        EXPECT_EQ (view.getParentComponent() == nullptr, closes) << what;
    }
}

void clickAt (juce::Component& root, juce::Point<int> position)
{
    // getComponentAt returns the deepest child whose hit test accepts the point.
    auto* target = root.getComponentAt (position);
    ASSERT_NE (target, nullptr);

    const auto local = target->getLocalPoint (&root, position).toFloat();
    const auto source = juce::Desktop::getInstance().getMainMouseSource();
    const auto now = juce::Time::getCurrentTime();
    const auto event = [&] (juce::ModifierKeys modifiers)
    {
        // Press and release share one position, time and a click count of 1.
        return juce::MouseEvent (source, local, modifiers, juce::MouseInputSource::defaultPressure, 0.0f, 0.0f, 0.0f, 0.0f,
                                 target, target, now, local, now, 1, false);
    };

    // Through the component base: a button's own handlers are not public.
    auto& component = *static_cast<juce::Component*> (target);
    component.mouseDown (event (juce::ModifierKeys::leftButtonModifier));
    // The release carries no buttons, which a JUCE button treats as a click when it was pressed
    // and the pointer is still over it.
    component.mouseUp (event ({}));
}

juce::Button* findButton (juce::Component& parent, const juce::String& name)
{
    for (auto* child : parent.getChildren())
        if (child->getName() == name)
            return dynamic_cast<juce::Button*> (child);

    return nullptr;
}

namespace
{
// Unreserved characters, and parentheses, which a mailto: query may carry as they are.
bool isUnreserved (char c)
{
    return c == '(' || c == ')' || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~';
}

std::optional<juce::String> decodeStrictly (const std::string& encoded)
{
    juce::MemoryBlock bytes;

    for (size_t i = 0; i < encoded.size(); ++i)
    {
        auto c = encoded[i];

        if (c == '%')
        {
            const auto hex = juce::String (encoded.substr (i + 1, 2));

            // Only uppercase hex is accepted. A trailing "%2" yields a one-character substring and
            // fails, as does "%2f".
            if (hex.length() != 2 || ! hex.containsOnly ("0123456789ABCDEF"))
                return std::nullopt;

            // For "%20" this gives byte 0x20. Skipping the two digits here, plus the loop's own
            // step, lands on the next character.
            c = (char) hex.getHexValue32();
            i += 2;
        }
        else if (! isUnreserved (c))
        {
            return std::nullopt;
        }

        bytes.append (&c, 1);
    }

    // The bytes are read back as UTF-8, so a multi-byte character escaped as several %XX pairs
    // comes back whole.
    return bytes.toString();
}
} // namespace

std::map<juce::String, juce::String> decodeStrictQuery (const juce::String& link)
{
    std::map<juce::String, juce::String> fields;

    // Everything after the first "?" is split on "&". A field with no "=" decodes to an empty
    // value, and a repeated name keeps its last value.
    for (const auto& field : juce::StringArray::fromTokens (link.fromFirstOccurrenceOf ("?", false, false), "&", {}))
    {
        const auto name = decodeStrictly (field.upToFirstOccurrenceOf ("=", false, false).toStdString());
        const auto value = decodeStrictly (field.fromFirstOccurrenceOf ("=", false, false).toStdString());

        if (name && value)
            fields[*name] = *value;
    }

    return fields;
}
