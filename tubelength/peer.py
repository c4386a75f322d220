# The tubelength calculation as a user would script it with numpy and scipy:
# the same correlations, Simpson's rule on 200 intervals.
import sys
import numpy as np
from scipy.integrate import simpson

m, T1, T2, Ts, D = (float(v) for v in sys.stdin.read().split()[:5])
D = D / 12
T = np.linspace(T1, T2, 201)
Cp = (3.46e-5 * T + 0.251) - 14400 / (T + 460) ** 2
k = ((0.0088845765497 - 1.7362688615e-5 * T) + 1.725994513e-7 * T ** 2) - 1.7432556013e-10 * T ** 3
mu = ((T + 460) / 460) ** 0.935 * 0.0332
h = (0.023 * k / D) * ((4 * m) / (np.pi * D * mu)) ** 0.8 * (mu * Cp / k) ** 0.4
L = m / (np.pi * D) * simpson(Cp / ((Ts - T) * h), x=T)
print("La longitud de la tuberia debera ser de: %.8f pies" % L)
