#pragma once

#include <pluginterfaces/vst/ivsteditcontroller.h>

// The controller's program parameter, as a host finds it for its preset menu.
Steinberg::Vst::ParameterInfo programParameterInfo (Steinberg::Vst::IEditController& controller);

// As a host's preset menu does: the program parameter set to the program's number.
void pickProgram (Steinberg::Vst::IEditController& controller, int index);
