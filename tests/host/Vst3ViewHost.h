#pragma once

#include <juce_core/juce_core.h>
#include <pluginterfaces/gui/iplugview.h>
#include <pluginterfaces/vst/ivstcomponent.h>
#include <pluginterfaces/vst/ivsteditcontroller.h>

#include <memory>

namespace Steinberg::Vst
{
class HostApplication;
} // namespace Steinberg::Vst

// The built Vexmoor.vst3 as a bare host loads it, through the SDK's own interfaces and none
// of the framework's hosting: the module, its component and edit controller connected to
// each other, and on demand the editor's view attached to a window of the host. Host main
// thread only.
class Vst3ViewHost final
{
public:
    Vst3ViewHost();
    ~Vst3ViewHost();

    Vst3ViewHost (const Vst3ViewHost&) = delete;
    Vst3ViewHost& operator= (const Vst3ViewHost&) = delete;

    bool isLoaded() const noexcept { return controller != nullptr; }

    // The editor's view, framed by the host's frame and attached to its X window; nullptr
    // when the plug-in offers none. It stays open until closeView or the host goes; the frame
    // must outlive it.
    Steinberg::IPlugView* openView (Steinberg::IPlugFrame& frame, unsigned long parentWindow);
    void closeView();

    // The plug-in's own state element, as the component saves it for the host.
    std::unique_ptr<juce::XmlElement> getPluginState() const;

    // The host's handler for the controller's requests (nullptr for none); it must outlive
    // the host or be taken away first.
    void setComponentHandler (Steinberg::Vst::IComponentHandler* handler);

    // The component's state handed to the component and then the controller, as hosts
    // restore a project. Any thread a host would call it on.
    bool setState (const juce::MemoryBlock& componentState);

    // The controller disconnected and released now, as a host that removes the plug-in does:
    // after taking its handler away and terminating it, or, as some hosts do, without.
    void releaseController (bool terminateFirst);

    // The plug-in's own interfaces, for calls a test makes as a host would; nullptr until loaded.
    Steinberg::Vst::IComponent* getComponent() const noexcept { return component; }
    Steinberg::Vst::IEditController* getController() const noexcept { return controller; }

private:
    void* library = nullptr;
    Steinberg::IPluginFactory* factory = nullptr;
    // The SDK's host context counts no references: the host owns it.
    std::unique_ptr<Steinberg::Vst::HostApplication> hostApplication;
    Steinberg::Vst::IComponent* component = nullptr;
    Steinberg::Vst::IEditController* controller = nullptr;
    Steinberg::IPlugView* view = nullptr;
    bool connected = false;
};
