#pragma once

// The state of the keyboard's Num Lock and Caps Lock, where the system tells it (the keyboard
// lights under /sys/class/leds on Linux); unknown states read as off.
namespace KeyLocks {
bool numLock();
bool capsLock();
}
