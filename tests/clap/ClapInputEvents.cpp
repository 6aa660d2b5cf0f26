/*
 * Exposes a time-sorted vector of parameter-value events to a plug-in through clap_input_events_t,
 * whose ctx points back at this object.
 */
#include "tests/clap/ClapInputEvents.h"

#include <algorithm>

ClapInputEvents::ClapInputEvents()
{
    list.ctx = this;
    list.size = [] (const clap_input_events_t* l)
    { return static_cast<uint32_t> (static_cast<const ClapInputEvents*> (l->ctx)->events.size()); };
    list.get = [] (const clap_input_events_t* l, uint32_t index) -> const clap_event_header_t*
    {
        const auto& listed = static_cast<const ClapInputEvents*> (l->ctx)->events;
        // An index past the end gives null rather than reading outside the vector.
        return index < listed.size() ? &listed[index].header : nullptr;
    };
}

void ClapInputEvents::addParameterValue (uint32_t time, clap_id parameterId, double value)
{
    clap_event_param_value_t event {};
    event.header = { sizeof (event), time, CLAP_CORE_EVENT_SPACE_ID, CLAP_EVENT_PARAM_VALUE, 0 };
    event.param_id = parameterId;
    event.cookie = nullptr;
    event.note_id = -1;
    event.port_index = -1;
    event.channel = -1;
    event.key = -1;
    event.value = value;

    // upper_bound inserts after any events at the same time, so equal-time events keep the order
    // they were added in.
    const auto later = std::upper_bound (events.begin(), events.end(), time,
                                         [] (uint32_t t, const clap_event_param_value_t& e) { return t < e.header.time; });
    events.insert (later, event);
}
