/*
 * Writes snapshots of the about and settings views for a person to inspect; neither test asserts
 * anything about the pictures.
 */
#include "editor/views/AboutView.h"
#include "editor/views/SettingsView.h"
#include "tests/support/RecordingLinkOpener.h"
#include "tests/views/ViewTestSupport.h"

namespace
{
using ViewScreenshotTest = ViewTest;

// Pictures for a person to look at; they prove nothing until someone has.
TEST_F (ViewScreenshotTest, DrawsBothViewsAtTheSmallestAndLargestUsualSizes)
{
    // Three sizes: 900×300, 1800×600 and 1000×401.
    for (const auto& [width, height] : { std::pair { 900, 300 }, std::pair { 1800, 600 }, std::pair { 1000, 401 } })
    {
        const auto size = juce::String (width) + "x" + juce::String (height);

        AboutView about (shared, std::make_unique<RecordingLinkOpener>());
        showView (about, width, height);
        saveSnapshot (about, "about-" + size + ".png");
        // The view is removed before it goes out of scope, so the editor never holds a destroyed
        // child and each view is drawn alone.
        editor.removeAllChildren();

        SettingsView settings (shared);
        showView (settings, width, height);
        saveSnapshot (settings, "settings-" + size + ".png");
        editor.removeAllChildren();
    }
}
TEST_F (ViewScreenshotTest, DrawsSwitchesOffAndThePlainColourScheme)
{
    SettingsView settings (shared);
    showView (settings, 900, 300);

    // Both switches start on, so one click each turns them off before the snapshot.
    for (const auto* name : { "GLOW", "OUTRUN" })
        clickAt (editor, findButton (settings, name)->getBounds().getCentre());

    saveSnapshot (settings, "settings-900x300-plain-colours.png");
}
} // namespace
