#pragma once

// The fixed waits between the steps of a dialogue with a modem or a service,
// and between the beeps of the audible alert.
namespace minitel {

// Waits in a busy loop until the given number of seconds (fractions allowed)
// has passed, then sets the argument to 0. No event is handled meanwhile.
// Time is read on the monotonic clock, so a wait across midnight ends on time.
void pause(double& seconds);

} // namespace minitel
