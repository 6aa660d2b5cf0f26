#include "presets/browser/PresetBrowserCommands.h"

#include "engine/formats/InputLimits.h"
#include "engine/platform/AtomicFileWriter.h"
#include "engine/platform/RegularFileReader.h"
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
        case closeButton: browser.fadeOut(); break;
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
        if (alive != nullptr)
            callback (*this, chosen);
    };
}

void PresetBrowserCommands::importFile()
{
    fileChooser->launch (
        "Import Preset Or Zip...", desktopFolder(), {}, PresetFileChooser::Mode::openFile,
        whileBrowserLives ([] (PresetBrowserCommands& commands, const juce::File& chosen) { commands.finishImport (chosen); }));
}

void PresetBrowserCommands::finishImport (const juce::File& chosen)
{
    if (chosen != juce::File())
    {
        auto& library = browser.getLibrary();
        const auto result = presetImport::importFile (
            chosen, presetImport::findTargetFolder (browser.getSelectedPath(), library.getPresetsFolder()), library);

        if (result == presetImport::ImportResult::unusableName)
            browser.setNotice (presetNotices::unusableName);
    }

    browser.rebuildTree();
    browser.resized();
    repaintWindowOf (browser);
}

void PresetBrowserCommands::exportSelection()
{
    const auto selectedPath = browser.getSelectedPath();
    const auto selected = selectedPath.isEmpty() ? juce::File() : juce::File (selectedPath);
    auto source = selected;
    auto exportedName = selected.getFileName();
    // A single preset is copied only as large as an import would read it again.
    auto sizeLimit = qf::maximumDocumentSize;
    exportArchive.reset();

    if (selected.isDirectory())
    {
        // A name of its own in the temporary folder, so no one can plant a file there first;
        // the copy takes the folder's name.
        exportArchive = std::make_unique<juce::TemporaryFile> (".zip");
        const auto archive = presetExport::makeFolderArchive (selected);

        if (! archive || ! qf::platform::writeFileAtomically (exportArchive->getFile(), *archive))
        {
            exportArchive.reset();
            return;
        }

        source = exportArchive->getFile();
        exportedName << ".zip";
        sizeLimit = archive->getSize();
    }

    fileChooser->launch (
        "Export to...", desktopFolder(), exportedName, PresetFileChooser::Mode::chooseFolder,
        whileBrowserLives ([source, exportedName, sizeLimit] (PresetBrowserCommands& commands, const juce::File& chosen)
                           { commands.finishExport (source, exportedName, sizeLimit, chosen); }));
}

void PresetBrowserCommands::finishExport (const juce::File& source, const juce::String& exportedName, size_t sizeLimit,
                                          const juce::File& chosenFolder)
{
    // Read through the regular-file reader and written whole: a pipe at the name cannot
    // block, and a copy that fails leaves a file of that name in the chosen folder as it was.
    if (chosenFolder != juce::File() && exportedName.isNotEmpty() && ! source.isSymbolicLink())
        if (const auto content = qf::platform::readRegularFile (source, sizeLimit))
            qf::platform::writeFileAtomically (chosenFolder.getChildFile (exportedName), *content);

    exportArchive.reset();
}

void PresetBrowserCommands::openDeleteWindow()
{
    // Nothing selected, the preset folder itself, or a path outside it: nothing to ask.
    const auto& selectedPath = browser.getSelectedPath();
    if (selectedPath.isEmpty() || ! qf::isInsideFolder (browser.getLibrary().getPresetsFolder(), juce::File (selectedPath)))
        return;

    deleteWindow = std::make_unique<qf_PresetManagerDeleteWindow> (browser, selectedPath);
    deleteWindow->setUnit (browser.getUnit());
    coverBrowser (*deleteWindow);
}

void PresetBrowserCommands::openSaveWindow()
{
    if (browser.getSelectedPath().isEmpty())
        browser.setSelectedPath (browser.getLibrary().getPresetsFolder().getFullPathName());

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
    for (juce::Component* window : std::initializer_list<juce::Component*> { saveWindow.get(), deleteWindow.get() })
        if (window != nullptr && window->getParentComponent() == &browser)
            return window;

    return nullptr;
}

void PresetBrowserCommands::closeWindows()
{
    while (auto* window = getOpenWindow())
        browser.removeChildComponent (window);
}

void PresetBrowserCommands::downloadFactoryContent()
{
    if (! browser.getProcessor().factoryDownloadAvailable || (download != nullptr && download->isRunning()))
        return;

    download.reset();
    download = std::make_unique<FactoryContentDownload> (browser, downloadLimits);
    download->start();
}

void PresetBrowserCommands::cancel()
{
    browser.restoreSnapshot();
    browser.fadeOut();
}
