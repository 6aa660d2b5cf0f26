#include "presets/browser/FactoryContentDownload.h"

#include "engine/platform/RegularFileStream.h"
#include "engine/presetfiles/PresetArchive.h"
#include "presets/browser/qf_PresetManager.h"

namespace
{
constexpr int pollMilliseconds = 10;
constexpr int failureShownMilliseconds = 3000;
} // namespace

FactoryContentDownload::FactoryContentDownload (qf_PresetManager& owner, const FactoryDownloadLimits& transferLimits)
    : browser (owner)
    , limits (transferLimits)
    , panel (owner.getColours())
{
}

FactoryContentDownload::~FactoryContentDownload()
{
    stopTimer();
    transfer.reset();
    removePanel();
}

bool FactoryContentDownload::start()
{
    panel.setUnit (browser.getUnit());
    // Columns opened while it shows stay below it.
    panel.setAlwaysOnTop (true);
    browser.addAndMakeVisible (panel);
    const auto r = juce::roundToInt (browser.getUnit());
    panel.setBounds (30 * r, 15 * r, 40 * r, 15 * r);

    const auto& address = browser.getProcessor().factoryContentUrl;

    if (address.isEmpty())
    {
        removePanel();
        stage = Stage::ended;
        return false;
    }

    // Connecting happens on the transfer's thread: an address that cannot be reached fails there.
    transfer = std::make_unique<FactoryContentTransfer> (address, archive.getFile(), limits, listener);
    transfer->start();

    stage = Stage::transferring;
    panel.setStatus (TRANS ("Downloading"), 0.0f, false);
    startTimer (pollMilliseconds);
    return true;
}

void FactoryContentDownload::timerCallback()
{
    if (stage == Stage::showingFailure)
    {
        stopTimer();
        removePanel();
        stage = Stage::ended;
        return;
    }

    if (stage == Stage::unarchiving)
    {
        unpack();
        return;
    }

    const bool done = listener.done;
    panel.setStatus (TRANS ("Downloading"), listener.fraction, false);

    if (! done)
        return;

    if (! listener.succeeded)
    {
        showFailure (TRANS ("Download failed"));
        return;
    }

    // The panel reads "Unarchiving" for one tick before the unpacking holds the thread.
    panel.setStatus (TRANS ("Downloading"), 1.0f, true);
    stage = Stage::unarchiving;
}

void FactoryContentDownload::unpack()
{
    stopTimer();
    auto& library = browser.getLibrary();
    const auto& presetsFolder = library.getPresetsFolder();

    // Files already there, a user's changed preset and the favourites included, are kept.
    qf::PresetArchiveOptions options;
    options.protectedFileNames.add (library.getFavoriteList().getFavoritesFile().getFileName());
    options.maxFolderDepth = PresetLibrary::shownFolderDepth;

    bool unpacked = false;
    {
        const auto stream = qf::platform::openRegularFile (archive.getFile(), options.limits.maxArchiveBytes);
        unpacked = stream != nullptr && qf::extractPresetArchive (*stream, presetsFolder, options);
    }

    transfer.reset();
    archive.deleteTemporaryFile();

    if (unpacked)
    {
        presetsFolder.getChildFile ("User").createDirectory();
        removePanel();
        stage = Stage::ended;
        browser.getProcessor().factoryDownloadAvailable = false;
    }

    // Entries written before a failure are listed too, not only after the browser reopens.
    browser.rebuildTree();
    browser.resized();
    browser.repaint();

    if (! unpacked)
        showFailure (TRANS ("Unarchiving failed"));
}

void FactoryContentDownload::showFailure (const juce::String& text)
{
    // The button stays, so the user can try again once the panel has gone.
    transfer.reset();
    archive.deleteTemporaryFile();
    panel.setStatus (text, 0.0f, false);
    stage = Stage::showingFailure;
    startTimer (failureShownMilliseconds);
}

void FactoryContentDownload::removePanel()
{
    if (auto* parent = panel.getParentComponent())
        parent->removeChildComponent (&panel);
}
