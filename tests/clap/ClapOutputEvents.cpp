/*
 * Receives the events a plug-in pushes through try_push and keeps only core parameter values and
 * gesture begin/end, in push order.
 */
#include "tests/clap/ClapOutputEvents.h"

ClapOutputEvents::ClapOutputEvents()
{
    list.ctx = this;
    list.try_push = [] (const clap_output_events_t* l, const clap_event_header_t* event)
    { return event != nullptr && static_cast<ClapOutputEvents*> (l->ctx)->push (*event); };
}

bool ClapOutputEvents::push (const clap_event_header_t& header)
{
    // A refusal returns false to the plug-in's try_push. The size checks make sure a whole event
    // follows the header before it is reinterpreted.
    if (header.space_id != CLAP_CORE_EVENT_SPACE_ID)
        return false;

    if (header.type == CLAP_EVENT_PARAM_VALUE && header.size >= sizeof (clap_event_param_value_t))
    {
        const auto& event = reinterpret_cast<const clap_event_param_value_t&> (header);
        events.push_back ({ header.type, header.time, event.param_id, event.value });
        return true;
    }

    if ((header.type == CLAP_EVENT_PARAM_GESTURE_BEGIN || header.type == CLAP_EVENT_PARAM_GESTURE_END) &&
        header.size >= sizeof (clap_event_param_gesture_t))
    {
        const auto& event = reinterpret_cast<const clap_event_param_gesture_t&> (header);
        events.push_back ({ header.type, header.time, event.param_id, 0.0 });
        return true;
    }

    return false;
}
