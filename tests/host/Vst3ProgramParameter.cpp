/*
 * Finds the controller's program-change parameter and selects a program through it, as a host's
 * preset menu does.
 */
#include "tests/host/Vst3ProgramParameter.h"

#include <gtest/gtest.h>

using namespace Steinberg;

Vst::ParameterInfo programParameterInfo (Vst::IEditController& controller)
{
    Vst::ParameterInfo info {};

    for (int32 index = 0; index < controller.getParameterCount(); ++index)
        if (controller.getParameterInfo (index, info) == kResultOk && (info.flags & Vst::ParameterInfo::kIsProgramChange) != 0)
            return info;

    ADD_FAILURE() << "no program parameter";
    return {};
}

void pickProgram (Vst::IEditController& controller, int index)
{
    const auto program = programParameterInfo (controller);
    ASSERT_GT (program.stepCount, index);
    // Program n maps to n / stepCount; with 10 steps, program 6 becomes 0.6.
    EXPECT_EQ (controller.setParamNormalized (program.id, index / static_cast<double> (program.stepCount)), kResultOk);
}
