#pragma once

#include "presets/browser/FactoryContentDownload.h"
#include "presets/browser/PresetClipboard.h"
#include "presets/browser/PresetFileChooser.h"
#include "presets/browser/qf_PresetManagerDeleteWindow.h"
#include "presets/browser/qf_PresetManagerSaveWindow.h"
#include "presets/library/PresetExport.h"

#include <memory>
#include <optional>

class qf_PresetManager;

// The nine commands of the browser's strip, by button index (PresetBrowserButton), with
// the windows, chooser and download they open. The browser owns it. Message thread only.
class PresetBrowserCommands final
{
public:
    // Starts with the desktop's clipboard and the platform's file chooser.
    explicit PresetBrowserCommands (qf_PresetManager& browser);
    ~PresetBrowserCommands();

    // An index outside the strip does nothing.
    void run (int command);

    void setClipboard (std::unique_ptr<PresetClipboard> newClipboard) { clipboard = std::move (newClipboard); }
    PresetClipboard& getClipboard() const noexcept { return *clipboard; }
    void setFileChooser (std::unique_ptr<PresetFileChooser> newChooser) { fileChooser = std::move (newChooser); }
    void setDownloadLimits (const FactoryDownloadLimits& newLimits) { downloadLimits = newLimits; }

    qf_PresetManagerSaveWindow* getSaveWindow() const noexcept { return saveWindow.get(); }
    qf_PresetManagerDeleteWindow* getDeleteWindow() const noexcept { return deleteWindow.get(); }
    FactoryContentDownload* getDownload() const noexcept { return download.get(); }

    // The save or delete window shown on the browser now, null when none is.
    juce::Component* getOpenWindow() const;

    // Takes both windows off the browser; the objects stay until the next of their kind.
    void closeWindows();

private:
    void copyState();
    void pasteState();
    void importFile();
    void exportSelection();
    void openDeleteWindow();
    void openSaveWindow();
    void downloadFactoryContent();
    void cancel();

    void finishImport (const juce::File& chosen);
    // The planned archive of the selected folder, or the planned copy of the selected preset,
    // to the destination in the chosen folder; a failure shows the browser's notice.
    void finishExport (const presetExport::FolderArchivePlan* archive, const std::optional<presetExport::PlannedFile>& preset,
                       const juce::File& destination);
    void coverBrowser (juce::Component& window) const;

    // Runs the callback only while the browser (and so this object) still exists.
    PresetFileChooser::Callback whileBrowserLives (std::function<void (PresetBrowserCommands&, const juce::File&)> callback);

    qf_PresetManager& browser;
    std::unique_ptr<PresetClipboard> clipboard;
    std::unique_ptr<PresetFileChooser> fileChooser;
    std::unique_ptr<qf_PresetManagerSaveWindow> saveWindow;
    std::unique_ptr<qf_PresetManagerDeleteWindow> deleteWindow;
    FactoryDownloadLimits downloadLimits;
    std::unique_ptr<FactoryContentDownload> download;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetBrowserCommands)
};
