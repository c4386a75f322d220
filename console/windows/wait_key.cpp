// The wait for a key on the Windows console: the command processor's pause.
#include "interface/screen.h"

#include "interface/out.h"
#include "platform.h"
#include "windows/console.h"


// Only with both the keyboard and the screen a console: with the output in a
// file or a pipe nobody sees the prompt, and the run ends after its output.
// With the keyboard piped, the shell's prompt after the run starts on a row
// of its own.
void wait_key()
{
    if (in_terminal && out_terminal)
        run_command("pause");
    else if (out_terminal && screen_info().dwCursorPosition.X > 0)
        console_out << '\n';
}
