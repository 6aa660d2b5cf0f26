/*
 * Wraps the processor's editor so a CLAP host can embed and size it. The host calls create, then
 * setParent to embed the editor in its X11 window, and destroy when done. The event loop is built
 * in create and lives only while an editor exists; onTimer and onFd forward the host's timer and
 * fd callbacks to it. The host works in device pixels and the editor in points, so every size
 * passes through toPixels or constrained. isResizingForHost marks sizes the host asked for, so
 * that only the editor's own resizes go back to the host as requests.
 */
#include "plugin/clap/ClapGui.h"

#include <cstring>

namespace
{
// Larger than any screen; a size beyond it is not taken as meant.
constexpr int largestSide = 16384;

// Clamps and rounds a pixel or point length into [1, largestSide]; for example 0.3 becomes 1 and
// 20000.0 becomes 16384.
int toSide (double value) noexcept { return juce::roundToInt (juce::jlimit (1.0, static_cast<double> (largestSide), value)); }
} // namespace

ClapGui::ClapGui (juce::AudioProcessor& processorIn, const clap_host_t& hostIn)
    : processor (processorIn)
    , host (hostIn)
{
}

ClapGui::~ClapGui() { destroy(); }

bool ClapGui::isApiSupported (const char* api, bool isFloating) noexcept
{
    // Only embedded X11 windows are offered; a floating window is refused for every api.
    return api != nullptr && std::strcmp (api, CLAP_WINDOW_API_X11) == 0 && ! isFloating;
}

bool ClapGui::create (const char* api, bool isFloating)
{
    // A second create while an editor exists fails, so there is never more than one editor per
    // gui.
    if (editor != nullptr || ! isApiSupported (api, isFloating) || ! processor.hasEditor())
        return false;

    // The loop is built before the editor and dropped again if no editor comes of it, so a failed
    // create leaves nothing running.
    eventLoop = std::make_unique<ClapEventLoop> (host);

    const juce::MessageManagerLock lock;
    editor.reset (processor.createEditorIfNeeded());

    if (editor == nullptr)
    {
        eventLoop.reset();
        return false;
    }

    // Listening lets componentMovedOrResized pass the editor's own size changes on to the host.
    editor->addComponentListener (this);
    return true;
}

// The editor goes first, so that it leaves the host's window before anything else ends.
void ClapGui::destroy()
{
    if (editor != nullptr)
    {
        const juce::MessageManagerLock lock;
        editor->removeComponentListener (this);
        editor.reset();
    }

    // The loop is reset with or without an editor, so destroy can be called more than once.
    eventLoop.reset();
}

bool ClapGui::getSize (uint32_t& width, uint32_t& height) const
{
    if (editor == nullptr)
        return false;

    const juce::MessageManagerLock lock;
    const auto pixels = toPixels (editor->getLocalBounds());
    width = static_cast<uint32_t> (pixels.getWidth());
    height = static_cast<uint32_t> (pixels.getHeight());
    return true;
}

bool ClapGui::canResize() const
{
    if (editor == nullptr)
        return false;

    const juce::MessageManagerLock lock;
    return editor->isResizable();
}

bool ClapGui::getResizeHints (clap_gui_resize_hints_t& hints) const
{
    if (! canResize())
        return false;

    const juce::MessageManagerLock lock;
    hints = {};
    hints.can_resize_horizontally = true;
    hints.can_resize_vertically = true;

    // A ratio of 1.5 is sent as 1500 by 1000.
    if (const auto* constrainer = editor->getConstrainer(); constrainer != nullptr && constrainer->getFixedAspectRatio() > 0.0)
    {
        // The ratio to a thousandth, as the integer pair CLAP asks for.
        hints.preserve_aspect_ratio = true;
        hints.aspect_ratio_width = static_cast<uint32_t> (juce::roundToInt (constrainer->getFixedAspectRatio() * 1000.0));
        hints.aspect_ratio_height = 1000;
    }

    return true;
}

bool ClapGui::adjustSize (uint32_t& width, uint32_t& height) const
{
    if (! canResize())
        return false;

    const juce::MessageManagerLock lock;
    // Points are turned back into pixels, so the host gets a size the editor can really take at
    // this scale.
    const auto legal = toPixels (constrained (width, height));
    width = static_cast<uint32_t> (legal.getWidth());
    height = static_cast<uint32_t> (legal.getHeight());
    return true;
}

// Takes the nearest size the editor allows; true when that is the size asked for.
bool ClapGui::setSize (uint32_t width, uint32_t height)
{
    if (editor == nullptr)
        return false;

    const juce::MessageManagerLock lock;

    // A fixed-size editor keeps its size, and the result below is true only if the host asked for
    // exactly that size.
    if (editor->isResizable())
    {
        const auto legal = constrained (width, height);
        // The flag is set only for this call, so the listener does not send the host back the size
        // it just set.
        const juce::ScopedValueSetter<bool> resizingForHost (isResizingForHost, true);
        editor->setSize (legal.getWidth(), legal.getHeight());
    }

    // At a scale of 2 with no constrainer, a request for 1000 by 700 becomes 500 by 350 points and
    // comes back as 1000 by 700, so true.
    const auto taken = toPixels (editor->getLocalBounds());
    return static_cast<uint32_t> (taken.getWidth()) == width && static_cast<uint32_t> (taken.getHeight()) == height;
}

bool ClapGui::setParent (const clap_window_t& window)
{
    if (editor == nullptr || window.api == nullptr || std::strcmp (window.api, CLAP_WINDOW_API_X11) != 0 || window.x11 == 0)
        return false;

    const juce::MessageManagerLock lock;
    editor->setOpaque (true);
    // The X11 window id becomes the native parent handle; success is judged by whether the editor
    // really got a peer.
    editor->addToDesktop (0, reinterpret_cast<void*> (window.x11));
    editor->setVisible (true);
    return editor->isOnDesktop();
}

bool ClapGui::setVisible (bool shouldBeVisible)
{
    if (editor == nullptr)
        return false;

    const juce::MessageManagerLock lock;
    editor->setVisible (shouldBeVisible);
    return true;
}

void ClapGui::onTimer (clap_id timerId)
{
    if (eventLoop != nullptr)
        eventLoop->onTimer (timerId);
}

void ClapGui::onFd (int fd, clap_posix_fd_flags_t flags)
{
    if (eventLoop != nullptr)
        eventLoop->onFd (fd, flags);
}

void ClapGui::componentMovedOrResized (juce::Component& component, bool, bool wasResized)
{
    // Moves and host-driven resizes are ignored, and so is any component other than the current
    // editor.
    if (! wasResized || isResizingForHost || &component != editor.get())
        return;

    const auto* hostGui = static_cast<const clap_host_gui_t*> (host.get_extension (&host, CLAP_EXT_GUI));

    if (hostGui != nullptr && hostGui->request_resize != nullptr)
    {
        const auto pixels = toPixels (component.getLocalBounds());
        hostGui->request_resize (&host, static_cast<uint32_t> (pixels.getWidth()), static_cast<uint32_t> (pixels.getHeight()));
    }
}

// The host measures in the X server's pixels, the editor in points that the framework
// scales by the display's factor.
double ClapGui::getPixelsPerPoint() const
{
    // Every caller has already checked that an editor exists. Once the editor is on screen its
    // peer's factor is used; before that, the primary display's scale.
    if (const auto* peer = editor->getPeer())
        return peer->getPlatformScaleFactor() * editor->getDesktopScaleFactor();

    if (const auto* display = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay())
        return display->scale;

    return 1.0;
}

juce::Rectangle<int> ClapGui::toPixels (juce::Rectangle<int> points) const
{
    const auto scale = getPixelsPerPoint();
    return { toSide (points.getWidth() * scale), toSide (points.getHeight() * scale) };
}

// The constrainer's nearest legal size in points for a size in pixels, growing to the right
// and downwards as a host's frame does; without a constrainer, any size of at least a point.
juce::Rectangle<int> ClapGui::constrained (uint32_t width, uint32_t height) const
{
    const auto scale = getPixelsPerPoint();
    // Pixels become points here; a host size of 0 still gives a 1-point side because of toSide.
    juce::Rectangle<int> bounds (toSide (width / scale), toSide (height / scale));

    if (auto* constrainer = editor->getConstrainer())
    {
        const juce::Rectangle<int> limits (0, 0, largestSide, largestSide);
        // The previous bounds are the editor's current size, and limits keep the result within
        // largestSide.
        constrainer->checkBounds (bounds, editor->getLocalBounds(), limits, false, false, true, true);
    }

    return bounds.withZeroOrigin();
}
