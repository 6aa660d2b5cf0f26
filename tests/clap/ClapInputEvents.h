#pragma once

#include <clap/events.h>

#include <vector>

// A host's input event list of parameter changes, kept in time order as CLAP requires.
class ClapInputEvents final
{
public:
    ClapInputEvents();

    ClapInputEvents (const ClapInputEvents&) = delete;
    ClapInputEvents& operator= (const ClapInputEvents&) = delete;

    void addParameterValue (uint32_t time, clap_id parameterId, double value);
    void clear() noexcept { events.clear(); }

    const clap_input_events_t* get() const noexcept { return &list; }

private:
    std::vector<clap_event_param_value_t> events;
    clap_input_events_t list;
};
