// How a run ends. Standard output is flushed and checked at the end: a failed
// write (a full disk, a closed pipe) is one line on standard error and status
// 1, so a program never reports success for output it could not deliver.
#pragma once

// The program's name for that line; console_open sets it.
extern const char* console_program;

// Flush standard output and check it. Returns the status to exit with.
int console_finish(int status);
