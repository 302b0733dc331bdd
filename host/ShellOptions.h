#pragma once

#include <string>

#include "engine/base/Geometry.h"

// Values of the options both modes of the shell take.
namespace ShellOptions {

// "WxH" with each side from 1 to 16384; false leaves `frame` as it was.
bool parseFrameSize(const char* text, eng::Size& frame);
// A whole positive number of frames; false leaves `frames` as it was.
bool parseFrameCount(const char* text, unsigned long& frames);

// How the payment screen the game opens ends: closed unpaid (the default), or the bill
// reported paid to the local game server's control port, which then credits the gems.
struct PaymentSettings {
    bool complete = false;
    // 0: no control port given; a paid bill then has nowhere to go and is only logged.
    int controlPort = 0;
};

// "cancel" or "complete"; false leaves `payment` as it was.
bool parsePaymentMode(const char* text, PaymentSettings& payment);
// A port from 1 to 65535; false leaves `payment` as it was.
bool parseControlPort(const char* text, PaymentSettings& payment);

// Where the values of the options both modes take go.
struct SharedValues {
    eng::Size& frame;
    unsigned long& frames;
    std::string& script;
    std::string& resources;
    std::string& writable;
    PaymentSettings& payment;
};

enum class Parse { Taken, Refused, NotShared };

// One option with its value: --frame, --frames, --script, --resources, --writable, --payment
// or --payment-control is stored
// (Taken) or its bad value reported on stderr (Refused); any other option is the mode's own
// or unknown (NotShared).
Parse parseSharedOption(const char* option, const char* value, const SharedValues& values);

} // namespace ShellOptions
