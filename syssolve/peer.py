# The syssolve calculation as a user would script it with numpy: the same
# modified Newton-Raphson update and stopping test, reading the same words.
import sys
import numpy as np

w = sys.stdin.read().split()
nec, ni, n = int(w[0]), int(w[1]), int(w[2])
x0 = np.array([float(v) for v in w[3:3 + nec]])
Es = 0.5 * 10.0 ** (2 - n)
d, i = 100.0, 0
while d >= Es and i <= ni:
    x = x0.copy()
    s = np.sin(x0[1])
    x[0] = x0[0] - ((3 * x0[0] * s - s * np.cos(x0[2] * x0[1])) + 0.5510240705994414 * s) / (3 * s)
    x[1] = x0[1] - (x[0] ** 2 - 625 * x0[1] ** 2) / (-1250 * x0[1])
    x[2] = x0[2] - ((20 * x0[2] + np.exp(x[0] * x[1])) - 9.471975) / 20
    d = float(np.sqrt(np.sum((x - x0) ** 2)))
    x0 = x
    i += 1
if Es >= d:
    print("La solucion despues de %d iteraciones es:" % i)
    for j, v in enumerate(x0, 1):
        print("x(%d) = %.6e" % (j, v))
else:
    print("Despues de %d Iteraciones no hay convergencia." % ni)
