// The signals caught while the dialogue holds the terminal: those that end
// the program or stop it give the user's modes back first; a continue takes
// the dialogue's mode again; a resize is noted. The keyboard's reader learns
// of a continue and a resize through take_key_events (terminal/host.h).
#pragma once

// Installs the handlers, except for a signal the program was started with
// ignored (nohup, a background job): that one stays ignored.
void catch_signals();

// The handlers the program was started with, back.
void release_signals();
