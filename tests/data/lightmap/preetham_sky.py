#!/usr/bin/python3
"""Sky luminance and chromaticity of the Preetham, Shirley and Smits daylight
model ("A Practical Analytic Model for Daylight", SIGGRAPH 1999, appendix),
written from the paper for the engine's sky test. Writes preetham_sky.csv:
turbidity, sun elevation (degrees), view zenith angle and azimuth (degrees),
Y (kcd/m2), x, y.

Run: /usr/bin/python3 preetham_sky.py > preetham_sky.csv
"""
import math

# Distribution coefficients A..E as linear functions of turbidity T (paper, appendix A.2).
PEREZ = {
    "Y": [(0.1787, -1.4630), (-0.3554, 0.4275), (-0.0227, 5.3251), (0.1206, -2.5771), (-0.0670, 0.3703)],
    "x": [(-0.0193, -0.2592), (-0.0665, 0.0008), (-0.0004, 0.2125), (-0.0641, -0.8989), (-0.0033, 0.0452)],
    "y": [(-0.0167, -0.2608), (-0.0950, 0.0092), (-0.0079, 0.2102), (-0.0441, -1.6537), (-0.0109, 0.0529)],
}

# Zenith chromaticity: [T^2 T 1] M [ts^3 ts^2 ts 1]^T.
XZ = [[0.00166, -0.00375, 0.00209, 0.0],
      [-0.02903, 0.06377, -0.03202, 0.00394],
      [0.11693, -0.21196, 0.06052, 0.25886]]
YZ = [[0.00275, -0.00610, 0.00317, 0.0],
      [-0.04214, 0.08970, -0.04153, 0.00516],
      [0.15346, -0.26756, 0.06670, 0.26688]]


def perez(coefficients, theta, gamma):
    a, b, c, d, e = coefficients
    return (1 + a * math.exp(b / math.cos(theta))) * (1 + c * math.exp(d * gamma) + e * math.cos(gamma) ** 2)


def zenith_chromaticity(m, turbidity, ts):
    row = [turbidity * turbidity, turbidity, 1.0]
    col = [ts ** 3, ts ** 2, ts, 1.0]
    return sum(row[i] * m[i][j] * col[j] for i in range(3) for j in range(4))


def sky(turbidity, sun_theta, sun_phi, theta, phi):
    chi = (4.0 / 9.0 - turbidity / 120.0) * (math.pi - 2 * sun_theta)
    zenith = {
        "Y": (4.0453 * turbidity - 4.9710) * math.tan(chi) - 0.2155 * turbidity + 2.4192,
        "x": zenith_chromaticity(XZ, turbidity, sun_theta),
        "y": zenith_chromaticity(YZ, turbidity, sun_theta),
    }
    cos_gamma = (math.cos(sun_theta) * math.cos(theta) +
                 math.sin(sun_theta) * math.sin(theta) * math.cos(phi - sun_phi))
    gamma = math.acos(max(-1.0, min(1.0, cos_gamma)))
    out = {}
    for k in ("Y", "x", "y"):
        coefficients = [t * turbidity + c for (t, c) in PEREZ[k]]
        out[k] = zenith[k] * perez(coefficients, theta, gamma) / perez(coefficients, 0.0, sun_theta)
    return out


def main():
    print("turbidity,sun_elevation,view_theta,view_phi,Y,x,y")
    sun_phi = math.radians(30.0)
    for turbidity in (2.0, 3.0, 6.0):
        for elevation in (10.0, 30.0, 50.0, 70.0):
            sun_theta = math.radians(90.0 - elevation)
            for view_theta in (0.0, 30.0, 60.0, 85.0):
                for view_phi in (30.0, 120.0, 210.0):
                    s = sky(turbidity, sun_theta, sun_phi, math.radians(view_theta), math.radians(view_phi))
                    print("%g,%g,%g,%g,%.9g,%.9g,%.9g" % (turbidity, elevation, view_theta, view_phi,
                                                           s["Y"], s["x"], s["y"]))


if __name__ == "__main__":
    main()
