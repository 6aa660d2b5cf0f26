/*
 * Implements the N-section biquad cascade for N = 2 and 3. Reset, sample rate, bypass and
 * frequency are forwarded to every section, and samples pass through the sections from the highest
 * index down to the lowest.
 */
#include "qfsp_filter_cascade.h"

template <std::size_t N>
void qfsp_filter_cascade<N>::reset()
{
    for (auto& section : sections)
        section.reset();
}

template <std::size_t N>
void qfsp_filter_cascade<N>::setSampleRate (float sr)
{
    qfsp_block::setSampleRate (sr);
    for (auto& section : sections)
        section.setSampleRate (sr);
}

template <std::size_t N>
float qfsp_filter_cascade<N>::processSample (float x)
{
    // Counts i from N - 1 down to 0; the unsigned decrement stops after index 0.
    for (std::size_t i = N; i-- > 0;)
        x = sections[i].processSample (x);
    return x;
}

template <std::size_t N>
void qfsp_filter_cascade<N>::setBypass (bool on)
{
    for (auto& section : sections)
        section.setBypass (on);
}

template <std::size_t N>
void qfsp_filter_cascade<N>::setFrequency (float f)
{
    // The frequency is also kept on the cascade itself, not only on the sections.
    frequency = f;
    for (auto& section : sections)
        section.setFrequency (f);
}

// The templates are defined in this file, so these explicit instantiations supply the code behind
// the header's extern declarations.
template class qfsp_filter_cascade<2>;
template class qfsp_filter_cascade<3>;
