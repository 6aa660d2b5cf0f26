#pragma once

#include "presets/browser/FactoryContentTransfer.h"
#include "presets/browser/qf_PresetManagerDownloadListener.h"
#include "presets/browser/qf_PresetManagerDownloadPanel.h"

#include <memory>

class qf_PresetManager;

// One download of the factory content: fetches the processor's address into a temporary
// file, shows the progress panel over the browser and unpacks the archive into the preset
// folder. A timer on the message thread follows the transfer, so the host's own loop keeps
// running; deleting the object cancels the transfer and waits for its thread. A transfer
// that passes its limits fails, and its temporary file goes.
class FactoryContentDownload final : private juce::Timer
{
public:
    FactoryContentDownload (qf_PresetManager& browser, const FactoryDownloadLimits& limits);
    ~FactoryContentDownload() override;

    // Shows the panel and starts the transfer; false (and the panel gone) when it could not start.
    bool start();

    // From the start until the archive is unpacked or the failure has been shown.
    bool isRunning() const noexcept { return stage != Stage::idle && stage != Stage::ended; }

    qf_PresetManagerDownloadPanel& getPanel() noexcept { return panel; }
    juce::File getArchiveFile() const { return archive.getFile(); }

private:
    enum class Stage
    {
        idle,
        transferring,
        unarchiving,
        showingFailure,
        ended
    };

    // Message thread, every 10 ms while transferring.
    void timerCallback() override;

    void unpack();
    void showFailure (const juce::String& text);
    void removePanel();

    qf_PresetManager& browser;
    const FactoryDownloadLimits limits;
    qf_PresetManagerDownloadPanel panel;
    qf_PresetManagerDownloadListener listener;
    juce::TemporaryFile archive { ".zip" };
    Stage stage = Stage::idle;

    // Declared last so that it goes first: its thread calls the listener until then.
    std::unique_ptr<FactoryContentTransfer> transfer;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FactoryContentDownload)
};
