# The slopetab calculation as a user would script it with numpy: forward
# differences, the central one at the point before the last, backward at the last.
import sys
import numpy as np

w = sys.stdin.read().split()
n = int(w[0])
xy = np.array([float(v) for v in w[1:1 + 2 * n]]).reshape(n, 2)
h = float(w[1 + 2 * n])
x, y = xy[:, 0], xy[:, 1]
dy = np.empty(n)
dy[:n - 2] = (4 * y[1:n - 1] - 3 * y[:n - 2] - y[2:n]) / (2 * h)
dy[n - 2] = (y[n - 1] - y[n - 3]) / (2 * h)
dy[n - 1] = -(4 * y[n - 2] - 3 * y[n - 1] - y[n - 3]) / (2 * h)
for row in zip(x, y, dy):
    print("%.8f\t%.8f\t%.8f" % row)
