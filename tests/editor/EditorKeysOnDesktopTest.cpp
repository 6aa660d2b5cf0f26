#include "engine/processor/Parameters.h"
#include "presets/browser/qf_PresetManager.h"
#include "tests/editor/EditorFixture.h"
#include "tests/support/DisplayInput.h"
#include "tests/support/MessageLoop.h"
#include "tests/support/XErrors.h"

namespace
{
// The editor in a real window, its keys as the X server delivers them.
class EditorKeysOnDesktop : public EditorFixture
{
protected:
    EditorKeysOnDesktop() { countAndIgnoreXErrors(); }

    ~EditorKeysOnDesktop() override { juce::Desktop::getInstance().getAnimator().cancelAllAnimations (false); }

    float toggleValues()
    {
        float sum = 0.0f;

        for (const auto row : { rowBypass, rowSidechainExt, rowSidechainListen })
            sum += processor.parameters.getParameter (makeParameterId (row).getParamID())->getValue();

        return sum;
    }

    DisplayInput input { [] (int milliseconds) { MessageLoop::runFor (milliseconds); } };
};

TEST_F (EditorKeysOnDesktop, ReturnAfterTheBrowserClosedClicksNothing)
{
    ASSERT_TRUE (input.isOpen());
    auto editor = open (900);
    editor->setTopLeftPosition (20, 20);
    editor->addToDesktop (0);
    editor->setVisible (true);
    MessageLoop::runFor (200);

    // A toggle clicked once, as a user would before opening the browser.
    const auto bypass = child (*editor, "BYPASS")->getScreenBounds().getCentre();
    input.click (bypass.x, bypass.y);
    const auto toggles = toggleValues();

    const auto bar = editor->getScreenPosition() + editor->getPresetBarBounds().getCentre().roundToInt();
    input.click (bar.x, bar.y);
    input.wait (400);
    ASSERT_TRUE (editor->getPresetManager().isVisible());

    // The first Return closes the browser; the focus it leaves behind takes no further Return.
    for (int press = 0; press < 3; ++press)
    {
        input.press ("Return");
        input.wait (300);
    }

    EXPECT_FALSE (editor->getPresetManager().isVisible());
    EXPECT_EQ (editor->getAboutView(), nullptr);
    EXPECT_EQ (editor->getSettingsView(), nullptr);
    EXPECT_EQ (toggleValues(), toggles);
}
} // namespace
