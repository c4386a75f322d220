#include "interface/command_line.h"

#include "interface/entry.h"
#include "run/exit_status.h"
#include "run/platform.h"

#include <cstdio>
#include <cstring>
#include <iostream>

CommandLine command_line(int argc, char** argv, const char* help)
{
    if (argc <= 1)
        return {true, false, 0};
    if (argc == 2 && std::strcmp(argv[1], "--pasos") == 0)
        return {true, true, 0};
    if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
        write_in_locale(help);
        return {false, false, 0};
    }
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::cout << console_program << " (numconsole) " << NUMCONSOLE_VERSION << '\n';
        return {false, false, 0};
    }
    // The first argument that is not an option alone. It is shown as a
    // refused entry is: cut, and with no control byte left to reach the
    // terminal.
    const char* wrong = argv[1];
    if (std::strcmp(wrong, "--help") == 0 || std::strcmp(wrong, "--version") == 0
        || std::strcmp(wrong, "--pasos") == 0)
        wrong = argv[2];
    std::fprintf(stderr, "%s: argumento no reconocido: \"%s\"; vea \"%s --help\".\n",
                 console_program, shown_word(wrong).c_str(), console_program);
    return {false, false, 2};
}
