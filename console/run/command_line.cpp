#include "run/command_line.h"

#include "interface/out.h"
#include "output/shown_word.h"
#include "platform.h"
#include "run/exit_status.h"

#include <cstdio>
#include <cstring>

CommandLine command_line(int argc, char** argv, const char* help, const char* own)
{
    if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
        write_in_locale(help);
        return {false, false, false, false, false, 0};
    }
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        console_out << console_program << " (numconsole) " << NUMCONSOLE_VERSION << '\n';
        return {false, false, false, false, false, 0};
    }
    // The dialogue's options, each at most once; the first argument not
    // taken is named. After --help or --version it is the one that follows.
    CommandLine run{true, false, false, false, false, 0};
    const char* wrong = nullptr;
    if (argc > 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "--version") == 0))
        wrong = argv[2];
    for (int i = 1; i < argc && !wrong; ++i) {
        if (std::strcmp(argv[i], "--pasos") == 0 && !run.pasos)
            run.pasos = true;
        else if (std::strcmp(argv[i], "--error") == 0 && !run.error)
            run.error = true;
        else if (std::strcmp(argv[i], "--orden") == 0 && !run.orden)
            run.orden = true;
        else if (own && std::strcmp(argv[i], own) == 0 && !run.own)
            run.own = true;
        else
            wrong = argv[i];
    }
    if (!wrong)
        return run;
    // Shown as a refused entry is: cut, and with no control byte left to
    // reach the terminal.
    std::fprintf(stderr, "%s: argumento no reconocido: \"%s\"; vea \"%s --help\".\n",
                 console_program, shown_word(wrong).c_str(), console_program);
    return {false, false, false, false, false, 2};
}
