/*
 * Declares the recording output list and the flattened Recorded form that tests compare with ==.
 */
#pragma once

#include <clap/events.h>

#include <vector>

// A host's output event list that records the parameter events a plug-in pushes.
class ClapOutputEvents final
{
public:
    struct Recorded
    {
        uint16_t type;
        uint32_t time;
        clap_id parameterId;
        double value; // value events only

        // Compares exactly, value included. Gestures are stored with 0.0, so expectations must
        // also give 0.0 for them.
        bool operator== (const Recorded& other) const noexcept
        {
            return type == other.type && time == other.time && parameterId == other.parameterId && value == other.value;
        }
    };

    ClapOutputEvents();

    ClapOutputEvents (const ClapOutputEvents&) = delete;
    ClapOutputEvents& operator= (const ClapOutputEvents&) = delete;

    const clap_output_events_t* get() const noexcept { return &list; }
    const std::vector<Recorded>& getEvents() const noexcept { return events; }
    void clear() noexcept { events.clear(); }

private:
    bool push (const clap_event_header_t& header);

    std::vector<Recorded> events;
    clap_output_events_t list;
};
