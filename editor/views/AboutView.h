#pragma once

#include "editor/LinkOpener.h"
#include "editor/ShadowPainter.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class KrellixGame;
class SharedInterface;

// The about overlay: the arcade game on the left; on the right the logo, version and credits,
// the system information (on tall views only) and three buttons for the web site, the chat
// server and a support mail that carries the system information. A click on the view itself
// takes it off the editor; the editor keeps owning it.
class AboutView final : public juce::Component, public juce::Button::Listener
{
public:
    // Opens links on the desktop.
    explicit AboutView (SharedInterface& sharedInterface);
    AboutView (SharedInterface& sharedInterface, std::unique_ptr<LinkOpener> linkOpenerToUse);
    ~AboutView() override;

    // Message thread, for clicks on the view outside its children.
    void mouseDown (const juce::MouseEvent& event) override;
    void paint (juce::Graphics& g) override;
    void resized() override;

    // Message thread, after a click on one of the three link buttons.
    void buttonClicked (juce::Button* button) override;

    const juce::String& getCredits() const noexcept { return credits; }
    const juce::String& getSystemInfo() const noexcept { return systemInfo; }
    const juce::String& getMailBody() const noexcept { return mailBody; }

    // The system information is drawn only on views taller than 0.4 of their width.
    bool showsSystemInfo() const noexcept;

private:
    void paintLogo (juce::Graphics& g);
    void paintLinkButton (juce::Graphics& g, const juce::Button& button, const juce::Drawable* icon) const;
    juce::Rectangle<int> roundedArea (float x, float y, float width, float height) const noexcept;

    SharedInterface& shared;
    std::unique_ptr<LinkOpener> linkOpener;
    float unit = 9.0f;
    juce::Path logoPath;
    juce::String systemInfo;
    juce::String credits;
    juce::String mailBody;
    std::unique_ptr<KrellixGame> game;
    std::unique_ptr<juce::TextButton> webButton;
    std::unique_ptr<juce::TextButton> mailButton;
    std::unique_ptr<juce::TextButton> discordButton;
    std::unique_ptr<juce::Drawable> discordIcon;
    std::unique_ptr<juce::Drawable> mailIcon;
    std::unique_ptr<juce::Drawable> webIcon;
    ShadowPainter logoGlow;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AboutView)
};
