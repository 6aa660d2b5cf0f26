/*
 * Carries out the browser strip's commands: run clears the browser's notice and hands each button
 * index to one handler. Import and export open the file chooser and finish in finishImport or
 * finishExport once it answers, wrapped by whileBrowserLives so that a deleted browser gets no
 * call. The save and delete windows are laid over the whole browser as its children. The factory
 * download lives here, one at a time. The clipboard and chooser can be swapped through setters.
 */
#include "presets/browser/PresetBrowserCommands.h"

#include "presets/browser/NativePresetFileChooser.h"
#include "presets/browser/PresetBrowserButtons.h"
#include "presets/library/PresetExport.h"
#include "presets/library/PresetImport.h"
#include "presets/browser/PresetNotices.h"
#include "presets/library/PresetPaths.h"
#include "presets/browser/SystemPresetClipboard.h"
#include "presets/browser/qf_PresetManager.h"

namespace
{
juce::File desktopFolder() { return juce::File::getSpecialLocation (juce::File::userDesktopDirectory); }

// Repaints the whole top-level window rather than only the browser.
void repaintWindowOf (juce::Component& component)
{
    if (auto* window = component.getTopLevelComponent())
        window->repaint();
}
} // namespace

PresetBrowserCommands::PresetBrowserCommands (qf_PresetManager& owner)
    : browser (owner)
    , clipboard (std::make_unique<SystemPresetClipboard>())
    , fileChooser (std::make_unique<NativePresetFileChooser>())
{
}

PresetBrowserCommands::~PresetBrowserCommands() = default;

void PresetBrowserCommands::run (int command)
{
    // A notice lasts only until the next button press; a failed import or export sets a new one
    // once its dialog answers.
    browser.setNotice ({});

    switch (command)
    {
        case copyButton: copyState(); break;
        case pasteButton: pasteState(); break;
        case importButton: importFile(); break;
        case exportButton: exportSelection(); break;
        case deleteButton: openDeleteWindow(); break;
        case saveButton: openSaveWindow(); break;
        case downloadButton: downloadFactoryContent(); break;
        case cancelButton: cancel(); break;
        // Close only fades out; Cancel below also restores the snapshot first.
        case closeButton: browser.fadeOut(); break;
        // numPresetBrowserButtons and any other index outside the strip land here.
        default: break;
    }
}

void PresetBrowserCommands::copyState()
{
    clipboard->copyText (browser.getStateAsXmlText());
    browser.setVisible (false);
}

void PresetBrowserCommands::pasteState()
{
    browser.applyStateXmlText (clipboard->getText());
    browser.setVisible (false);
    repaintWindowOf (browser);
}

PresetFileChooser::Callback
PresetBrowserCommands::whileBrowserLives (std::function<void (PresetBrowserCommands&, const juce::File&)> callback)
{
    // The host may close the editor while the dialog is open; the browser owns this object.
    return [alive = juce::Component::SafePointer<qf_PresetManager> (&browser), this,
            callback = std::move (callback)] (const juce::File& chosen)
    {
        // The SafePointer turns null when the browser component is deleted; the captured this is
        // used only after this check, because the browser owns this object.
        if (alive != nullptr)
            callback (*this, chosen);
    };
}

void PresetBrowserCommands::importFile()
{
    // No file pattern is given, so any file can be picked; the import decides whether it is a
    // preset or a zip.
    fileChooser->launch (
        "Import Preset Or Zip...", desktopFolder(), {}, PresetFileChooser::Mode::openFile,
        whileBrowserLives ([] (PresetBrowserCommands& commands, const juce::File& chosen) { commands.finishImport (chosen); }));
}

void PresetBrowserCommands::finishImport (const juce::File& chosen)
{
    // A cancelled dialog gives an empty File: nothing is imported, but the tree is still rebuilt
    // and repainted below.
    if (chosen != juce::File())
    {
        auto& library = browser.getLibrary();
        const auto result = presetImport::importFile (
            chosen, presetImport::findTargetFolder (browser.getSelectedPath(), library.getPresetsFolder()), library);

        // Only these two results set a notice; any other result leaves the notice that run
        // cleared.
        if (result == presetImport::ImportResult::unusableName)
            browser.setNotice (presetNotices::unusableName);
        else if (result == presetImport::ImportResult::failed)
            browser.setNotice (presetNotices::importFailed);
    }

    // Rebuilt even after a failure, so entries the import wrote are listed.
    browser.rebuildTree();
    browser.resized();
    repaintWindowOf (browser);
}

void PresetBrowserCommands::exportSelection()
{
    const auto selectedPath = browser.getSelectedPath();
    // An empty path gives an empty File, which is neither a folder nor a file. Neither plan is
    // made and exportedName stays empty, so the callback writes nothing.
    const auto selected = selectedPath.isEmpty() ? juce::File() : juce::File (selectedPath);
    auto exportedName = selected.getFileName();
    std::shared_ptr<const presetExport::FolderArchivePlan> archive;
    std::optional<presetExport::PlannedFile> preset;

    // Looked at before the user is asked: a folder an import would refuse is not offered,
    // and what is written later must be what was looked at now.
    if (selected.isDirectory())
    {
        auto plan = presetExport::planFolderArchive (selected);

        if (! plan)
        {
            browser.setNotice (presetNotices::exportFailed);
            return;
        }

        // Shared, so the copied callback keeps the plan alive until the dialog answers.
        archive = std::make_shared<const presetExport::FolderArchivePlan> (std::move (*plan));
        // For example, a folder named Bass is offered as Bass.zip.
        exportedName << ".zip";
    }
    else if (selected != juce::File())
        preset = presetExport::planPresetCopy (selected);

    fileChooser->launch ("Export to...", desktopFolder(), exportedName, PresetFileChooser::Mode::chooseFolder,
                         whileBrowserLives (
                             [exportedName, archive, preset] (PresetBrowserCommands& commands, const juce::File& chosen)
                             {
                                 // The destination is the exported name inside the chosen folder,
                                 // for example Bass.zip on the desktop.
                                 if (chosen != juce::File() && exportedName.isNotEmpty())
                                     commands.finishExport (archive.get(), preset, chosen.getChildFile (exportedName));
                             }));
}

void PresetBrowserCommands::finishExport (const presetExport::FolderArchivePlan* archive,
                                          const std::optional<presetExport::PlannedFile>& preset, const juce::File& destination)
{
    // On failure the destination keeps what it held.
    const auto written = archive != nullptr ? presetExport::writeFolderArchive (*archive, destination)
                                            : preset.has_value() && presetExport::writePresetCopy (*preset, destination);

    // This also covers a preset whose plan came back empty, since has_value is false then.
    if (! written)
        browser.setNotice (presetNotices::exportFailed);
}

void PresetBrowserCommands::openDeleteWindow()
{
    // Nothing selected, the preset folder itself, or a path outside it: nothing to ask.
    const auto& selectedPath = browser.getSelectedPath();
    if (selectedPath.isEmpty() || ! qf::isInsideFolder (browser.getLibrary().getPresetsFolder(), juce::File (selectedPath)))
        return;

    // Replaces, and so destroys, any earlier delete window.
    deleteWindow = std::make_unique<qf_PresetManagerDeleteWindow> (browser, selectedPath);
    deleteWindow->setUnit (browser.getUnit());
    coverBrowser (*deleteWindow);
}

void PresetBrowserCommands::openSaveWindow()
{
    // With nothing selected, the preset goes to the top presets folder, and that folder also
    // becomes the selection.
    if (browser.getSelectedPath().isEmpty())
        browser.setSelectedPath (browser.getLibrary().getPresetsFolder().getFullPathName());

    // The old window is destroyed before the new one is built, so two save windows never exist at
    // once.
    saveWindow.reset();
    saveWindow = std::make_unique<qf_PresetManagerSaveWindow> (browser);
    saveWindow->setUnit (browser.getUnit());
    saveWindow->setTargetFolder (browser.getSelectedPath());
    coverBrowser (*saveWindow);
}

void PresetBrowserCommands::coverBrowser (juce::Component& window) const
{
    // Above the columns, also those that a selection opens while the window is up.
    window.setAlwaysOnTop (true);
    browser.addAndMakeVisible (window);
    window.setBounds (0, 0, browser.getWidth(), browser.getHeight());
    // The save window hands the focus to its name field, the one child that takes keys.
    window.grabKeyboardFocus();
}

juce::Component* PresetBrowserCommands::getOpenWindow() const
{
    // Save is checked before delete. A window counts only while the browser is its parent, so one
    // that has been removed is skipped.
    for (juce::Component* window : std::initializer_list<juce::Component*> { saveWindow.get(), deleteWindow.get() })
        if (window != nullptr && window->getParentComponent() == &browser)
            return window;

    return nullptr;
}

void PresetBrowserCommands::closeWindows()
{
    // Each pass removes one window, which no longer has the browser as parent. The loop therefore
    // ends after at most two passes.
    while (auto* window = getOpenWindow())
        browser.removeChildComponent (window);
}

void PresetBrowserCommands::downloadFactoryContent()
{
    // Ignored when the processor offers no download or one is still running; a finished or failed
    // download is replaced.
    if (! browser.getProcessor().factoryDownloadAvailable || (download != nullptr && download->isRunning()))
        return;

    // The old download's destructor stops its transfer thread and removes its panel before the new
    // one adds its own.
    download.reset();
    download = std::make_unique<FactoryContentDownload> (browser, downloadLimits);
    // When start fails, the download is left in its ended stage, so isRunning is false and the
    // next press tries again.
    download->start();
}

void PresetBrowserCommands::cancel()
{
    // The state from before the browser opened is restored before the fade.
    browser.restoreSnapshot();
    browser.fadeOut();
}
