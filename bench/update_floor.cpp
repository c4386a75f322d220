// The arithmetic floor of a long syssolve run: Fs_DFs alone, called as many
// times as the run makes updates, each on the previous result.
//   update_floor UPDATES
#include "newton.h"

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    long long updates = argc > 1 ? std::atoll(argv[1]) : 10000001;
    double a[nelementos] = {0, 1, 1, 1};
    double b[nelementos] = {};
    double* x0 = a;
    double* x = b;
    for (long long i = 0; i < updates; ++i) {
        Fs_DFs(x0, x);
        double* t = x0;
        x0 = x;
        x = t;
    }
    // The result is printed so the loop cannot be dropped.
    std::printf("%.6e %.6e %.6e\n", x0[1], x0[2], x0[3]);
    return 0;
}
