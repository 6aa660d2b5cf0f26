#pragma once

#include "qfsp_filter_cascade.h"

// Three biquad sections in series; the last section runs first.
class qfsp_filter_cascade_3 final : public qfsp_filter_cascade<3>
{
};
