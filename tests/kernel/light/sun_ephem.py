# The sun's geographic azimuth (plan angle, east 0, north 90 degrees) and
# height above the horizon for each line of standard input: year month day
# hour minute zone-hours zone-minutes east-longitude north-latitude, all in
# degrees or hours. Geometric position without refraction.
import datetime
import math
import sys

import ephem

for line in sys.stdin:
    f = line.split()
    if not f:
        continue
    y, mo, d, hh, mi, zh, zm = (int(v) for v in f[:7])
    lon, lat = float(f[7]), float(f[8])
    o = ephem.Observer()
    o.lon = str(lon)
    o.lat = str(lat)
    o.pressure = 0
    o.date = ephem.Date(datetime.datetime(y, mo, d, hh, mi) - datetime.timedelta(hours=zh, minutes=zm))
    s = ephem.Sun(o)
    azimuth = 90.0 - math.degrees(s.az)
    while azimuth > 180.0:
        azimuth -= 360.0
    while azimuth <= -180.0:
        azimuth += 360.0
    print(f"{azimuth:.6f} {math.degrees(s.alt):.6f}")
