/*
 * Shows the about overlay and answers its clicks. The constructor builds the texts, loads the logo
 * outline and icons, and makes three invisible buttons. resized places the game and the buttons
 * and copies the shared unit. paint then draws the logo, texts and buttons from that copy.
 * buttonClicked tells the buttons apart by the names set in the constructor.
 */
#include "editor/views/AboutView.h"

#include "BinaryData.h"
#include "editor/ShadowPainter.h"
#include "editor/SharedInterface.h"
#include "editor/ThemeColours.h"
#include "editor/game/KrellixGame.h"
#include "editor/views/AboutTexts.h"
#include "editor/views/MakerInfo.h"
#include "editor/views/SupportMail.h"
#include "engine/editorlink/AccentColours.h"
#include "engine/processor/VexmoorAudioProcessor.h"

#include <cmath>

namespace
{

// A drawing of our own, recoloured from black to the colour it is shown in; empty when the
// data does not parse.
std::unique_ptr<juce::Drawable> loadIcon (const void* data, int size)
{
    auto icon = juce::Drawable::createFromImageData (data, (size_t) size);

    // Recolours only a drawing that parsed; a null icon is returned as it is and simply not drawn.
    if (icon != nullptr)
        icon->replaceColour (juce::Colours::black, panelColour);

    return icon;
}

juce::Path loadLogoOutline()
{
    const auto drawing = juce::Drawable::createFromImageData (BinaryData::logo_vexmoor_svg, BinaryData::logo_vexmoor_svgSize);
    // An empty path here makes paintLogo draw nothing.
    return drawing != nullptr ? drawing->getOutlineAsPath() : juce::Path();
}

void drawTextBlock (juce::Graphics& g, const juce::String& text, juce::Rectangle<int> area)
{
    g.drawFittedText (text, area, juce::Justification::topLeft, 50, 0.0f);
}
} // namespace

// Delegates with a desktop link opener.
AboutView::AboutView (SharedInterface& sharedInterface)
    : AboutView (sharedInterface, LinkOpener::createForDesktop())
{
}

AboutView::AboutView (SharedInterface& sharedInterface, std::unique_ptr<LinkOpener> linkOpenerToUse)
    : shared (sharedInterface)
    , linkOpener (std::move (linkOpenerToUse))
{
    // The game takes *linkOpener, so linkOpener must be set first. Because game is declared after
    // linkOpener, it is also destroyed before it, so the game's reference stays valid for as long
    // as the game exists.
    game = std::make_unique<KrellixGame> (shared, *linkOpener);
    addAndMakeVisible (*game);

    credits = AboutTexts::createCredits();
    systemInfo = AboutTexts::createSystemInfo (shared.processor);
    // Needs systemInfo, so it must follow the line above.
    mailBody = AboutTexts::createMailBody (systemInfo);

    logoPath = loadLogoOutline();

    discordIcon = loadIcon (BinaryData::speech_bubble_svg, BinaryData::speech_bubble_svgSize);
    mailIcon = loadIcon (BinaryData::envelope_svg, BinaryData::envelope_svgSize);
    webIcon = loadIcon (BinaryData::globe_svg, BinaryData::globe_svgSize);

    // Each entry binds a reference to one of the member pointers, so the loop below fills the
    // members themselves.
    const struct
    {
        std::unique_ptr<juce::TextButton>& button;
        const char* name;
        const char* tooltip;
    } buttons[] {
        { webButton, "WEB", "Opens a browser window to the Quillfen web site." },
        { discordButton, "DISCORD", "Opens a browser with an invite to the Quillfen Discord server." },
        { mailButton, "MAIL", "Opens an email, addressed to the Quillfen support address, pre-populated with system info." },
    };

    for (const auto& entry : buttons)
    {
        entry.button = std::make_unique<juce::TextButton>();
        addAndMakeVisible (*entry.button);
        // buttonClicked compares against these names, so the two places must spell them the same
        // way.
        entry.button->setName (entry.name);
        // With alpha 0 the button draws nothing but still takes clicks; paintLinkButton draws it
        // in this view's paint.
        entry.button->setAlpha (0.0f);
        entry.button->setTooltip (entry.tooltip);
        entry.button->addListener (this);
    }
}

AboutView::~AboutView() = default;

// At 900 by 400, 400 > 360, so the information is shown; at 900 by 300 it is not.
bool AboutView::showsSystemInfo() const noexcept { return (float) getHeight() > 0.4f * (float) getWidth(); }

juce::Rectangle<int> AboutView::roundedArea (float x, float y, float width, float height) const noexcept
{
    // Nearest integer with ties to even, as the layout's coordinates ask.
    const auto round = [] (float value) { return (int) std::nearbyint (value); };
    // std::nearbyint uses the current rounding mode, which by default rounds ties to even. With u
    // = 9, x = 62.5 * 9 = 562.5 becomes 562.
    return { round (x), round (y), round (width), round (height) };
}

void AboutView::resized()
{
    // paint uses this copy, so before the first resized it draws with the default of 9.
    unit = shared.unit;
    const auto u = unit;

    // Truncated rather than rounded. With u = 9 the game is 522 pixels wide and fills the full
    // height.
    game->setBounds (0, 0, (int) (58.0f * u), getHeight());

    // The buttons are squares 4 units wide, starting 5 units apart. With u = 9 the first is at
    // (562, 225), size 36.
    discordButton->setBounds (roundedArea (62.5f * u, 25.0f * u, 4.0f * u, 4.0f * u));
    webButton->setBounds (roundedArea (67.5f * u, 25.0f * u, 4.0f * u, 4.0f * u));
    mailButton->setBounds (roundedArea (72.5f * u, 25.0f * u, 4.0f * u, 4.0f * u));
}

void AboutView::paint (juce::Graphics& g)
{
    const auto u = unit;

    // Order matters: background, then logo, then texts, and the button faces last on top.
    g.fillAll (backgroundColour);
    paintLogo (g);

    g.setColour (textColour);
    g.setFont (shared.getFont (SharedInterface::lightStyle, 1.5f * u));
    drawTextBlock (g, credits, roundedArea (62.5f * u, 10.0f * u, 30.0f * u, 30.0f * u));

    if (showsSystemInfo())
    {
        g.setFont (shared.getFont (SharedInterface::lightStyle, 1.25f * u));
        // getBottom is in the parent's coordinates, so this top is 10 units above the view's own
        // bottom only while the view sits at y 0.
        drawTextBlock (g, systemInfo, roundedArea (62.5f * u, (float) getBottom() - 10.0f * u, 30.0f * u, 10.0f * u));
    }

    paintLinkButton (g, *webButton, webIcon.get());
    paintLinkButton (g, *discordButton, discordIcon.get());
    paintLinkButton (g, *mailButton, mailIcon.get());
}

void AboutView::paintLogo (juce::Graphics& g)
{
    if (logoPath.isEmpty())
        return;

    const auto u = unit;
    auto logo = logoPath;
    // Scales x by 12u/460 and y by 5.3u/202, then moves the result to (62.5u, 4u). A 460 by 202
    // span becomes 108 by 47.7 pixels at (562.5, 36) when u = 9.
    logo.applyTransform ({ 12.0f * u / 460.0f, 0.0f, 62.5f * u, 0.0f, 5.3f * u / 202.0f, 4.0f * u });

    // The glow follows the processor's glow setting, which the settings view switches.
    if (shared.processor.glowRenderer)
    {
        logoGlow.setParameters ({ brightTextColour.withAlpha ((juce::uint8) 0xCC), (int) u, {}, 0 });
        logoGlow.render (g, logo);
    }

    // Filled after the glow so the glow stays underneath the logo.
    g.setColour (brightTextColour);
    g.fillPath (logo);
}

void AboutView::paintLinkButton (juce::Graphics& g, const juce::Button& button, const juce::Drawable* icon) const
{
    // Pressed takes the accent colour, hover takes text at alpha 0xBF, and the rest state text at
    // 0x80. isMouseOver (false) ignores the button's children.
    if (button.isMouseButtonDown())
        g.setColour (accentColourPrimary.get());
    else if (button.isMouseOver (false))
        g.setColour (textColour.withAlpha ((juce::uint8) 0xBF));
    else
        g.setColour (textColour.withAlpha ((juce::uint8) 0x80));

    const auto bounds = button.getBounds().toFloat();
    g.fillRoundedRectangle (bounds, 0.5f * unit);

    if (icon != nullptr)
        icon->drawWithin (g, bounds.reduced (unit), juce::RectanglePlacement::centred, 1.0f);
}

void AboutView::mouseDown (const juce::MouseEvent&)
{
    // Only takes the view off its parent; it is not deleted, and nothing happens when it has no
    // parent.
    if (auto* parent = getParentComponent())
        parent->removeChildComponent (this);
}

void AboutView::buttonClicked (juce::Button* button)
{
    const auto name = button->getName();

    if (name == "WEB")
        linkOpener->open (juce::URL (MakerInfo::webSite));
    else if (name == "DISCORD")
        linkOpener->open (juce::URL (MakerInfo::chatInvitation));
    else if (name == "MAIL")
        linkOpener->open (createSupportMailUrl (MakerInfo::supportMail, AboutTexts::createMailSubject(), mailBody));
}
