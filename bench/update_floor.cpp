// The cost of syssolve's update over many updates (3 equations, Es = 0, which
// a run of the program never has: it asks at most 17 figures):
//   update_floor update UPDATES   Fs_DFs alone, each call on the previous result
//   update_floor iterate UPDATES  the solver's loop (update, step norm, copy)
//                                 without the dialogue
#include "newton.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: update_floor update|iterate UPDATES\n");
        return 2;
    }
    long long updates = std::atoll(argv[2]);
    double a[nelementos] = {0, 1, 1, 1};
    double b[nelementos] = {0, 1, 1, 1};
    double* x0 = a;
    double* x = b;
    double d = 0;
    if (std::strcmp(argv[1], "iterate") == 0) {
        updates = iterate(Fs_DFs, x0, x, 3, static_cast<int>(updates - 1), 0.0, d);
    } else {
        for (long long i = 0; i < updates; ++i) {
            Fs_DFs(x0, x);
            double* t = x0;
            x0 = x;
            x = t;
        }
    }
    // The result is printed so the loop cannot be dropped.
    std::printf("%lld updates: %.6e %.6e %.6e\n", updates, x0[1], x0[2], x0[3]);
    return 0;
}
