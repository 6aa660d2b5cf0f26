/*
 * Loads the plug-in's shared library with dlopen and, through the VST3 SDK's factory, creates its
 * first audio-effect component and the edit controller that component names. Both are initialized
 * with one host context and joined through their connection points both ways. Construction stops
 * at the first failure and leaves the later pointers null. The destructor and releaseController
 * undo only what exists, in reverse: view, connection, controller, component, factory, then the
 * module's exit and dlclose. State passes to and from the component through SDK memory streams.
 */
#include "tests/host/Vst3ViewHost.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <pluginterfaces/vst/ivstaudioprocessor.h>
#include <pluginterfaces/vst/ivstmessage.h>
#include <public.sdk/source/common/memorystream.h>
#include <public.sdk/source/vst/hosting/hostclasses.h>

#include <cstring>

#include <dlfcn.h>

using namespace Steinberg;

namespace
{
const char* const libraryPath = VEXMOOR_VST3_PATH "/Contents/x86_64-linux/Vexmoor.so";

// On success the returned pointer carries its own reference, which the caller must release; a null
// object or any other result gives nullptr.
template <typename Interface>
Interface* queried (FUnknown* object)
{
    void* result = nullptr;
    if (object != nullptr && object->queryInterface (Interface::iid, &result) == kResultOk)
        return static_cast<Interface*> (result);
    return nullptr;
}

// The caller owns the returned reference; nullptr means the factory refused the class or the
// interface.
template <typename Interface>
Interface* created (IPluginFactory& factory, const TUID classId)
{
    void* result = nullptr;
    if (factory.createInstance (classId, Interface::iid, &result) == kResultOk)
        return static_cast<Interface*> (result);
    return nullptr;
}

// Component and controller each as the other's connection point, as hosts connect them.
bool connectBothWays (FUnknown* first, FUnknown* second)
{
    auto* firstPoint = queried<Vst::IConnectionPoint> (first);
    auto* secondPoint = queried<Vst::IConnectionPoint> (second);
    // Short-circuits: if either point is missing or the first connect fails, the second is never
    // attempted and the result is false.
    const auto ok = firstPoint != nullptr && secondPoint != nullptr && firstPoint->connect (secondPoint) == kResultOk &&
                    secondPoint->connect (firstPoint) == kResultOk;

    // The references from queried are dropped whether or not connecting worked.
    for (auto* point : { firstPoint, secondPoint })
        if (point != nullptr)
            point->release();

    return ok;
}
} // namespace

Vst3ViewHost::Vst3ViewHost()
{
    // RTLD_NOW makes an unresolved symbol fail here; on failure every pointer stays null and
    // isLoaded is false.
    library = dlopen (libraryPath, RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr)
        return;

    using ModuleEntry = bool (*) (void*);
    using GetFactory = IPluginFactory* (*) ();
    const auto moduleEntry = reinterpret_cast<ModuleEntry> (dlsym (library, "ModuleEntry"));
    const auto getFactory = reinterpret_cast<GetFactory> (dlsym (library, "GetPluginFactory"));

    // ModuleEntry must succeed before the factory is fetched; the assignment inside the condition
    // leaves factory null when GetPluginFactory returns nothing.
    if (moduleEntry == nullptr || getFactory == nullptr || ! moduleEntry (library) || (factory = getFactory()) == nullptr)
        return;

    // Takes the first class in the audio-effect category; a class that fails to create leaves
    // component null and the search goes on.
    for (int32 index = 0; index < factory->countClasses() && component == nullptr; ++index)
    {
        PClassInfo info;
        if (factory->getClassInfo (index, &info) == kResultOk && std::strcmp (info.category, kVstAudioEffectClass) == 0)
            component = created<Vst::IComponent> (*factory, info.cid);
    }

    // The member is destroyed after the destructor body, so this context outlives every plug-in
    // object that was given it.
    hostApplication = std::make_unique<Vst::HostApplication>();
    auto* hostContext = static_cast<Vst::IHostApplication*> (hostApplication.get());

    TUID controllerId;
    if (component == nullptr || component->initialize (hostContext) != kResultOk ||
        component->getControllerClassId (controllerId) != kResultOk)
        return;

    auto* newController = created<Vst::IEditController> (*factory, controllerId);
    if (newController == nullptr)
        return;

    // Stored only once initialized, so isLoaded stays false on failure and the instance is
    // released here rather than by the destructor.
    if (newController->initialize (hostContext) != kResultOk)
    {
        newController->release();
        return;
    }

    controller = newController;
    connected = connectBothWays (component, controller);
}

Vst3ViewHost::~Vst3ViewHost()
{
    // The controller goes first, terminated and with its handler cleared, because it is still
    // connected to the component.
    releaseController (true);

    if (component != nullptr)
    {
        component->terminate();
        component->release();
    }

    if (factory != nullptr)
        factory->release();

    if (library != nullptr)
    {
        // ModuleExit runs while the library's code is still mapped; a library without it is simply
        // closed.
        if (const auto moduleExit = reinterpret_cast<bool (*)()> (dlsym (library, "ModuleExit")))
            moduleExit();

        dlclose (library);
    }
}

void Vst3ViewHost::releaseController (bool terminateFirst)
{
    closeView();

    // connected is only true when both points were found and joined, so both pointers queried here
    // are non-null.
    if (connected)
    {
        auto* componentPoint = queried<Vst::IConnectionPoint> (component);
        auto* controllerPoint = queried<Vst::IConnectionPoint> (controller);
        componentPoint->disconnect (controllerPoint);
        controllerPoint->disconnect (componentPoint);
        componentPoint->release();
        controllerPoint->release();
        connected = false;
    }

    if (controller == nullptr)
        return;

    // With false, the controller is released while still initialized and with its handler in
    // place.
    if (terminateFirst)
    {
        controller->setComponentHandler (nullptr);
        controller->terminate();
    }

    controller->release();
    controller = nullptr;
}

IPlugView* Vst3ViewHost::openView (IPlugFrame& frame, unsigned long parentWindow)
{
    // Only one view is held at a time; without a controller nothing is created.
    closeView();

    if (controller == nullptr || (view = controller->createView (Vst::ViewType::kEditor)) == nullptr)
        return nullptr;

    // The parent's X window ID travels as the pointer-sized handle; any failing step closes the
    // partly opened view.
    if (view->isPlatformTypeSupported (kPlatformTypeX11EmbedWindowID) != kResultTrue || view->setFrame (&frame) != kResultOk ||
        view->attached (reinterpret_cast<void*> (parentWindow), kPlatformTypeX11EmbedWindowID) != kResultOk)
    {
        closeView();
        return nullptr;
    }

    return view;
}

void Vst3ViewHost::closeView()
{
    if (view == nullptr)
        return;

    view->removed();
    view->setFrame (nullptr);
    view->release();
    view = nullptr;
}

std::unique_ptr<juce::XmlElement> Vst3ViewHost::getPluginState() const
{
    if (component == nullptr)
        return nullptr;

    MemoryStream stream;
    if (component->getState (&stream) != kResultOk)
        return nullptr;

    return juce::AudioProcessor::getXmlFromBinary (stream.getData(), static_cast<int> (stream.getSize()));
}

void Vst3ViewHost::setComponentHandler (Vst::IComponentHandler* handler)
{
    if (controller != nullptr)
        controller->setComponentHandler (handler);
}

bool Vst3ViewHost::setState (const juce::MemoryBlock& componentState)
{
    if (component == nullptr || controller == nullptr)
        return false;

    // Two streams over the same bytes, because each read advances its own position; the stream's
    // constructor takes a non-const pointer.
    MemoryStream forComponent (const_cast<void*> (componentState.getData()), static_cast<TSize> (componentState.getSize()));
    MemoryStream forController (const_cast<void*> (componentState.getData()), static_cast<TSize> (componentState.getSize()));
    // The controller's own part of it is the framework's, which answers "not implemented".
    const auto taken = component->setState (&forComponent) == kResultOk;
    controller->setComponentState (&forController);
    // Only the component's answer is returned; the controller's result is ignored.
    return taken;
}
