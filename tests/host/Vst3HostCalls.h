#pragma once

#include <pluginterfaces/vst/ivsteditcontroller.h>

class Vst3ViewHost;

// What hosts do through the built plug-in's bare interfaces.

// The controller's program parameter, as a host finds it for its preset menu.
Steinberg::Vst::ParameterInfo programParameterInfo (Steinberg::Vst::IEditController& controller);

// As a host's preset menu does: the program parameter set to the program's number.
void pickProgram (Steinberg::Vst::IEditController& controller, int index);

// A project's state that is no listed program restored, as hosts restore one: Depth at 12.5,
// the preset named "Elsewhere" by the user.
void restoreEditedState (Vst3ViewHost& host);
