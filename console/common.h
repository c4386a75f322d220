// What the platform sides of the screen services share.
#pragma once

// The program's name for the message on a failed write; set by console_start.
extern const char* console_program;
