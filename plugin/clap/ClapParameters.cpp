/*
 * Maps the processor's ranged parameters to CLAP ids and moves values both ways. Host events come
 * through applyEvent on the processing thread; each sets the parameter's value, hands it to the
 * processor and flags it as undelivered. deliverHostValues on the main thread later notifies the
 * listeners. Edits the plug-in makes itself come in through the listener callbacks, wait in the
 * change queue, and are sent out by reportChanges during process or flush. ScopedHostChange
 * records which thread is applying a host change, so that those listener calls are not sent back
 * to the host as edits. attachHost must come before any flush or rescan request reaches the host.
 */
#include "plugin/clap/ClapParameters.h"

#include "plugin/clap/ClapParameterIds.h"
#include "plugin/clap/ClapParameterText.h"

#include <cmath>

ClapParameters::ScopedHostChange::ScopedHostChange (ClapParameters& ownerIn, HostChangeSource sourceIn) noexcept
    : owner (ownerIn)
    , source (sourceIn)
{
    // The constructor records the current thread for its source, and the destructor below clears
    // it again, so the mark lasts only for the scope.
    owner.hostChangeThreads[source].store (std::this_thread::get_id());
}

ClapParameters::ScopedHostChange::~ScopedHostChange() noexcept { owner.hostChangeThreads[source].store (std::thread::id()); }

ClapParameters::ClapParameters (qf_AudioProcessor& processorIn, const clap_host_t& hostIn)
    : processor (processorIn)
    , host (hostIn)
{
    // Parameters that are not ranged are left out, so entry positions can differ from processor
    // indices; findEntryByIndex maps back.
    for (auto* parameter : processor.getParameters())
        if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter))
            entries.push_back ({ ClapParameterIds::fromParameterId (ranged->getParameterID()), ranged });

    // The entries never change after this point, so the flag array stays in step with them.
    undelivered = std::make_unique<std::atomic<bool>[]> (entries.size());

    for (size_t index = 0; index < entries.size(); ++index)
        undelivered[index].store (false);

    for (auto& thread : hostChangeThreads)
        thread.store (std::thread::id());

    // Listeners are added last, once the flags and thread ids they read are set.
    for (const auto& entry : entries)
        entry.parameter->addListener (this);
}

ClapParameters::~ClapParameters()
{
    for (const auto& entry : entries)
        entry.parameter->removeListener (this);
}

void ClapParameters::attachHost()
{
    // Stored atomically because requestFlush reads it from whichever thread pushes an edit.
    hostParams.store (static_cast<const clap_host_params_t*> (host.get_extension (&host, CLAP_EXT_PARAMS)));
}

uint32_t ClapParameters::count() const noexcept { return static_cast<uint32_t> (entries.size()); }

bool ClapParameters::getInfo (uint32_t index, clap_param_info_t& info) const
{
    if (index >= entries.size())
        return false;

    const auto& entry = entries[index];
    const auto& parameter = *entry.parameter;
    const auto& range = parameter.getNormalisableRange();

    info = {};
    info.id = entry.id;
    info.flags = (parameter.isAutomatable() ? static_cast<clap_param_info_flags> (CLAP_PARAM_IS_AUTOMATABLE) : 0u) |
                 (parameter.isDiscrete() ? static_cast<clap_param_info_flags> (CLAP_PARAM_IS_STEPPED) : 0u);
    info.cookie = nullptr;
    // The name is cut to fit and copied within the buffer, so it stays terminated.
    parameter.getName (CLAP_NAME_SIZE - 1).copyToUTF8 (info.name, sizeof (info.name));
    info.min_value = range.start;
    info.max_value = range.end;
    // The default is stored normalised and is converted to the parameter's own units, like min and
    // max.
    info.default_value = parameter.convertFrom0to1 (parameter.getDefaultValue());
    return true;
}

bool ClapParameters::getValue (clap_id id, double& value) const
{
    const auto* entry = findEntry (id);

    if (entry == nullptr)
        return false;

    value = entry->parameter->convertFrom0to1 (entry->parameter->getValue());
    return true;
}

// The text carries the unit, since CLAP has no separate label.
bool ClapParameters::valueToText (clap_id id, double value, char* text, uint32_t size) const
{
    const auto* entry = findEntry (id);

    // NaN and infinite values are refused before formatting.
    if (entry == nullptr || text == nullptr || size == 0 || ! std::isfinite (value))
        return false;

    ClapParameterText::fromValue (*entry->parameter, value).copyToUTF8 (text, size);
    return true;
}

bool ClapParameters::textToValue (clap_id id, const char* text, double& value) const
{
    const auto* entry = findEntry (id);

    if (entry == nullptr || text == nullptr)
        return false;

    const auto parsed = ClapParameterText::toValue (*entry->parameter, text);

    if (! parsed.has_value())
        return false;

    value = *parsed;
    return true;
}

void ClapParameters::applyEvent (const clap_event_header_t& header)
{
    // Only core param-value events of full size are applied; all other events are ignored here.
    if (header.space_id != CLAP_CORE_EVENT_SPACE_ID || header.type != CLAP_EVENT_PARAM_VALUE ||
        header.size < sizeof (clap_event_param_value_t))
        return;

    const auto& event = reinterpret_cast<const clap_event_param_value_t&> (header);
    const auto* entry = findEntry (event.param_id);

    if (entry == nullptr || ! std::isfinite (event.value))
        return;

    auto& parameter = *entry->parameter;

    // A stepped value is an integer by a cast, as CLAP defines it.
    const auto value = parameter.isDiscrete() ? std::trunc (event.value) : event.value;
    const auto normalised = parameter.convertTo0to1 (static_cast<float> (value));

    // An unchanged value does nothing, so repeated automation does not ask for callbacks.
    if (parameter.getValue() == normalised)
        return;

    // setValue stores the value without notifying listeners; they hear of it later, in
    // deliverHostValues.
    parameter.setValue (normalised);
    processor.takeParameterValue (parameter);
    // The entry's position comes from its offset in the vector.
    markUndelivered (static_cast<size_t> (entry - entries.data()));
}

void ClapParameters::reportChanges (const clap_output_events_t* out)
{
    // Every waiting change is consumed, even when it cannot be sent because out is null or no
    // entry matches.
    changes.popAll (
        [this, out] (const ClapParameterChangeQueue::Change& change)
        {
            const auto* entry = findEntryByIndex (change.parameterIndex);

            if (entry == nullptr || out == nullptr)
                return;

            if (change.kind == ClapParameterChangeQueue::Change::Kind::value)
            {
                clap_event_param_value_t event {};
                // Time 0 places the event at the start of the block. The -1 fields below are
                // CLAP's wildcards.
                event.header = { sizeof (event), 0, CLAP_CORE_EVENT_SPACE_ID, CLAP_EVENT_PARAM_VALUE, 0 };
                event.param_id = entry->id;
                event.note_id = -1;
                event.port_index = -1;
                event.channel = -1;
                event.key = -1;
                // Queued values are normalised, while hosts want the parameter's units.
                event.value = entry->parameter->convertFrom0to1 (change.normalisedValue);
                out->try_push (out, &event.header);
                return;
            }

            const auto type = change.kind == ClapParameterChangeQueue::Change::Kind::gestureBegin ? CLAP_EVENT_PARAM_GESTURE_BEGIN
                                                                                                  : CLAP_EVENT_PARAM_GESTURE_END;
            clap_event_param_gesture_t event {};
            event.header = { sizeof (event), 0, CLAP_CORE_EVENT_SPACE_ID, static_cast<uint16_t> (type), 0 };
            event.param_id = entry->id;
            out->try_push (out, &event.header);
        });
}

void ClapParameters::deliverHostValues()
{
    // Cleared first: a value applied while this runs asks for the next callback.
    deliveryRequested.store (false);

    // Listener calls made by the loop come back on this thread and are skipped, so they are not
    // echoed.
    const ScopedHostChange scope (*this, HostChangeSource::events);

    for (size_t index = 0; index < entries.size(); ++index)
    {
        // The flag is cleared as it is read, so a value marked again after this point waits for
        // the next call.
        if (undelivered[index].exchange (false))
        {
            auto& parameter = *entries[index].parameter;
            parameter.sendValueChangedMessageToListeners (parameter.getValue());
        }
    }
}

void ClapParameters::setProcessing (bool isProcessing) noexcept { processing.store (isProcessing); }

void ClapParameters::requestFlushIfPending() const
{
    if (hasPendingChanges())
        requestFlush();
}

const ClapParameters::Entry* ClapParameters::findEntry (clap_id id) const noexcept
{
    for (const auto& entry : entries)
        if (entry.id == id)
            return &entry;

    return nullptr;
}

const ClapParameters::Entry* ClapParameters::findEntryByIndex (int parameterIndex) const noexcept
{
    for (const auto& entry : entries)
        if (entry.parameter->getParameterIndex() == parameterIndex)
            return &entry;

    return nullptr;
}

bool ClapParameters::isApplyingHostChangeOnThisThread() const noexcept
{
    const auto thisThread = std::this_thread::get_id();

    // A thread counts as applying a host change if it is recorded for any source.
    for (const auto& thread : hostChangeThreads)
        if (thread.load() == thisThread)
            return true;

    return false;
}

void ClapParameters::markUndelivered (size_t entryIndex) noexcept
{
    undelivered[entryIndex].store (true);

    // Only the first mark since the last delivery asks for a callback; three events in one block
    // make a single request.
    if (! deliveryRequested.exchange (true) && host.request_callback != nullptr)
        host.request_callback (&host);
}

// While processing, the next process call reports the change; otherwise the host is asked
// for a flush.
void ClapParameters::pushChange (const ClapParameterChangeQueue::Change& change)
{
    // A change dropped because the queue was full requests nothing.
    if (changes.push (change) && ! processing.load())
        requestFlush();
}

void ClapParameters::requestFlush() const
{
    // Does nothing until attachHost has found the host's params extension.
    if (const auto* params = hostParams.load(); params != nullptr && params->request_flush != nullptr)
        params->request_flush (&host);
}

void ClapParameters::rescanValues() const
{
    if (const auto* params = hostParams.load(); params != nullptr && params->rescan != nullptr)
        params->rescan (&host, CLAP_PARAM_RESCAN_VALUES);
}

void ClapParameters::parameterValueChanged (int parameterIndex, float newValue)
{
    // Edits made inside the plug-in become queued changes; host-applied values on this thread are
    // skipped.
    if (! isApplyingHostChangeOnThisThread())
        pushChange ({ ClapParameterChangeQueue::Change::Kind::value, parameterIndex, newValue });
}

void ClapParameters::parameterGestureChanged (int parameterIndex, bool gestureIsStarting)
{
    if (isApplyingHostChangeOnThisThread())
        return;

    pushChange ({ gestureIsStarting ? ClapParameterChangeQueue::Change::Kind::gestureBegin
                                    : ClapParameterChangeQueue::Change::Kind::gestureEnd,
                  parameterIndex, 0.0f });
}
