#pragma once

#include "qfsp_filter_cascade.h"

// Two biquad sections in series; the last section runs first.
class qfsp_filter_cascade_2 final : public qfsp_filter_cascade<2>
{
};
