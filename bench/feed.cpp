// feed FILE PROGRAM [ARGS...]: run PROGRAM with FILE as its standard input,
// by replacing this process, so a benchmark can time a piped dialogue without
// a shell in between.
#include <cstdio>

#include <fcntl.h>
#include <unistd.h>

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: feed FILE PROGRAM [ARGS...]\n");
        return 2;
    }
    int fd = open(argv[1], O_RDONLY);
    if (fd < 0 || dup2(fd, STDIN_FILENO) < 0) {
        std::perror(argv[1]);
        return 2;
    }
    close(fd);
    execv(argv[2], argv + 2);
    std::perror(argv[2]);
    return 2;
}
